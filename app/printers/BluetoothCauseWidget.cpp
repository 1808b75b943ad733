/*
 * Builds the help page in code: an 80-pixel picture, a heading and subheading, a grey panel of
 * three cause rows (each with an icon, a main line and a detail line), a plain-text feedback
 * paragraph and a re-search button. setupUi creates every widget and then calls retranslateUi,
 * which fills all the texts, so the labels must exist before any text is set; a language change
 * runs retranslateUi again. The style sheet picks fonts by object name and by the causeLine
 * property. The button reaches researchSignal through connectSlotsByName, which matches the
 * button's object name.
 */
#include "BluetoothCauseWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

const char kSupportAddress[] = "support@tessra.example";

// The selectors match the object names and the causeLine values set in setupUi; renaming either
// one drops that styling.
const char kStyle[] = "#statusLabel1{font-size:16px;font-weight:bold;color:#1F2329;}"
                      "#statusLabel2{font-size:13px;color:#646A73;}"
                      "#textBgWidget{background:#F5F6F7;border-radius:8px;}"
                      "QLabel[causeLine=\"main\"]{font-size:13px;color:#1F2329;}"
                      "QLabel[causeLine=\"detail\"]{font-size:12px;color:#8F959E;}"
                      "#feedbackLabel{font-size:12px;color:#8F959E;}";

struct CauseText
{
    const char *mainLine;
    const char *detailLine;
};

// Marked for translation in the BluetoothCauseWidget context, the same context tr() uses in
// retranslateUi; the three entries pair with the three rows by index.
const CauseText kCauses[] = {
    {QT_TRANSLATE_NOOP("BluetoothCauseWidget", "Make sure the printer is turned on (long press the Power button)"),
     QT_TRANSLATE_NOOP("BluetoothCauseWidget", "A flashing blue light means that the printer is turned on")},
    {QT_TRANSLATE_NOOP("BluetoothCauseWidget", "Make sure the printer is not connected to other apps"),
     QT_TRANSLATE_NOOP("BluetoothCauseWidget", "Disconnect the printer from other apps")},
    {QT_TRANSLATE_NOOP("BluetoothCauseWidget", "Make sure the printer is near your computer"),
     QT_TRANSLATE_NOOP("BluetoothCauseWidget", "Keep your printer and phone within 3m")},
};

} // namespace

BluetoothCauseWidget::BluetoothCauseWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

// The object name feeds the style sheet's id selectors, and word wrap keeps long translations
// within the page's width.
QLabel *BluetoothCauseWidget::centredLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

void BluetoothCauseWidget::setupUi()
{
    setObjectName(QStringLiteral("BluetoothCauseWidget"));
    resize(482, 583);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(28, 20, 28, 20);
    layout->setSpacing(10);
    // Set on the page itself, so its rules reach every child label by object name or property.
    setStyleSheet(QLatin1String(kStyle));

    m_tipIcon = new QLabel(this);
    m_tipIcon->setObjectName(QStringLiteral("showTipIconLabel"));
    m_tipIcon->setFixedSize(80, 80);
    layout->addWidget(m_tipIcon, 0, Qt::AlignHCenter);
    m_heading = centredLabel("statusLabel1", this);
    layout->addWidget(m_heading);
    m_subheading = centredLabel("statusLabel2", this);
    layout->addWidget(m_subheading);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("textBgWidget"));
    panel->setMaximumHeight(286);
    auto *rows = new QVBoxLayout(panel);
    rows->setObjectName(QStringLiteral("verticalLayout_2"));
    rows->setContentsMargins(16, 14, 16, 14);
    rows->setSpacing(12);
    // Three rows, matching m_rows and kCauses; changing the count means changing all three
    // together.
    for (int i = 0; i < 3; ++i) {
        CauseRow &row = m_rows[i];
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        row.icon = new QLabel(panel);
        row.icon->setObjectName(QString("iconLabel%1").arg(i + 1));
        row.icon->setFixedSize(20, 20);
        line->addWidget(row.icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        row.mainLine = new QLabel(panel);
        row.mainLine->setObjectName(QString("causeLabel%1").arg(i + 1));
        row.mainLine->setWordWrap(true);
        // This dynamic property is what the style sheet's QLabel[causeLine=...] rules select on.
        row.mainLine->setProperty("causeLine", QStringLiteral("main"));
        texts->addWidget(row.mainLine);
        row.detailLine = new QLabel(panel);
        row.detailLine->setObjectName(QString("remedyLabel%1").arg(i + 1));
        row.detailLine->setWordWrap(true);
        row.detailLine->setProperty("causeLine", QStringLiteral("detail"));
        texts->addWidget(row.detailLine);
        line->addLayout(texts, 1);
        rows->addLayout(line);
    }
    layout->addWidget(panel);

    m_feedback = new QLabel(this);
    m_feedback->setObjectName(QStringLiteral("feedbackLabel"));
    m_feedback->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_feedback->setWordWrap(true);
    // Plain text keeps the inserted contact string and the translated texts from being read as
    // markup.
    m_feedback->setTextFormat(Qt::PlainText);
    layout->addWidget(m_feedback);
    layout->addStretch();

    m_research = new QPushButton(this);
    m_research->setObjectName(QStringLiteral("researchBtn"));
    m_research->setMinimumHeight(36);
    layout->addWidget(m_research);

    // The texts are set only after every label exists, and connectSlotsByName runs after
    // researchBtn has its name, so on_researchBtn_clicked gets connected.
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void BluetoothCauseWidget::retranslateUi()
{
    m_subheading->setText(tr("Please make sure the printer is in the following status"));
    for (int i = 0; i < 3; ++i) {
        // tr() looks up the stored source strings at run time; QT_TRANSLATE_NOOP only marked them
        // for extraction.
        m_rows[i].mainLine->setText(tr(kCauses[i].mainLine));
        m_rows[i].detailLine->setText(tr(kCauses[i].detailLine));
    }
    m_feedback->setText(tr("If none of this helps, restart the printer or this program, or switch Bluetooth off "
                           "and on again. For more help use \"User feedback\" on the home page or write to %1.")
                            .arg(QLatin1String(kSupportAddress)));
    m_research->setText(tr("Re-search"));
}

void BluetoothCauseWidget::changeEvent(QEvent *event)
{
    // A language change refreshes the texts, and every event still goes on to QWidget.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void BluetoothCauseWidget::setTipIcon(const QString &url)
{
    // The rule targets the label by its object name, and border-image stretches the picture over
    // the 80 by 80 label.
    m_tipIcon->setStyleSheet(QString("#showTipIconLabel{border-image:url(%1);}").arg(url));
}

void BluetoothCauseWidget::setTipText(const QString &text)
{
    m_heading->setText(text);
}

// Connected by name in setupUi; it only forwards the click as researchSignal.
void BluetoothCauseWidget::on_researchBtn_clicked()
{
    emit researchSignal();
}
