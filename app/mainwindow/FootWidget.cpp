/*
 * Builds the strip at the bottom of the main window and keeps its printer combo box in step with
 * its owner. Each printer item stores a method number in its data: 0 for a driver, 1 for USB.
 * Filling the box or selecting an item disconnects the box's change signal first, so only a user's
 * choice emits onDriverBoxChanged with the name and method. The corner arrow's travel is passed on
 * unchanged as geometryChangedSignal. The arrow is shown or hidden by setArrowWidget, which a
 * parent with windowMaxChangedSignal(bool) drives.
 */
#include "FootWidget.h"

#include "FootArrowWidget.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSpacerItem>
#include <QToolButton>

namespace {

// Stored as item data so that setCurrentDiverBox can tell a driver and a USB printer of the same
// name apart.
constexpr int driverMethod = 0;
constexpr int usbMethod = 1;
const QSize printerIconSize(16, 15);

const char *const boxStyle =
    "QComboBox {  \n    border: 1px solid #cccccc;  \n \n    width:186px;\n    height:21px;\n}  \n\n"
    "QComboBox::drop-down {  \n    subcontrol-origin: padding;  \n    subcontrol-position: top right;  \n"
    "    border-style:none; \n    padding-right:5px; \n}  \n  \n"
    "QComboBox::down-arrow {  \n    \n\timage: url(:/pcicon/proWidget/arrow_up_normal.png);\n}  \n  \n";

} // namespace

FootWidget::FootWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Connected by signature only when the parent has that signal, so a parent without it simply
    // never toggles the arrow.
    if (parent && parent->metaObject()->indexOfSignal("windowMaxChangedSignal(bool)") >= 0)
        connect(parent, SIGNAL(windowMaxChangedSignal(bool)), this, SLOT(setArrowWidget(bool)));
    connectBox();
    connect(m_arrow, &FootArrowWidget::geometryChangedSignal, this, &FootWidget::geometryChangedSignal);
}

QFrame *FootWidget::addLine(const char *name)
{
    // Created without a parent; the layout it is added to gives it one.
    auto *line = new QFrame;
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Raised);
    line->setLineWidth(0);
    line->setMidLineWidth(1);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->setFixedHeight(20);
    line->setStyleSheet("border-style:none;\nborder-left:1px solid black;");
    return line;
}

void FootWidget::setupUi()
{
    setObjectName("FootWidget");
    resize(726, 38);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName("horizontalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *back = new QWidget(this);
    back->setObjectName("backGround");
    back->setStyleSheet(boxStyle);
    outer->addWidget(back);
    auto *backLayout = new QHBoxLayout(back);
    backLayout->setObjectName("horizontalLayout_4");
    backLayout->setSpacing(0);
    backLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName("horizontalLayout_3");
    row->setSpacing(26);
    row->setContentsMargins(1, 1, 1, 1);
    backLayout->addLayout(row);

    auto *printer = new QHBoxLayout;
    printer->setObjectName("horizontalLayout_2");
    printer->setSpacing(6);
    printer->setContentsMargins(20, 2, -1, 2);
    m_printBtn = new QToolButton(back);
    m_printBtn->setObjectName("printBtn");
    m_printBtn->setStyleSheet("border-style:none;\nimage: url(:/pcicon/foot/Printer-lowerleftcorner.png);");
    m_printBtn->setAutoRaise(true);
    m_printBtn->setEnabled(false);
    printer->addWidget(m_printBtn);
    m_comboBox = new QComboBox(back);
    m_comboBox->setObjectName("comboBox");
    m_comboBox->setView(new QListView(m_comboBox));
    printer->addWidget(m_comboBox);
    row->addLayout(printer);

    m_paperLabel = new QLabel(back);
    m_paperLabel->setObjectName("paperLabel");
    m_paperLabel->setStyleSheet("border-style:none;");
    // Document names and data-source paths are shown as they are.
    m_paperLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_paperLabel);
    row->addWidget(addLine("frame"));
    m_sqlLabel = new QLabel(back);
    m_sqlLabel->setObjectName("sqlLabel");
    m_sqlLabel->setStyleSheet("border-style:none;");
    m_sqlLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_sqlLabel);
    QFrame *secondLine = addLine("frame_2");
    row->addWidget(secondLine);
    // The second separator and the location label are built but start hidden. setLocationText
    // changes the label's text without showing it.
    secondLine->hide();
    m_locationLabel = new QLabel(back);
    m_locationLabel->setObjectName("locationLabel");
    m_locationLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_locationLabel->setMinimumWidth(10);
    m_locationLabel->setStyleSheet("border-style:none;");
    row->addWidget(m_locationLabel);
    m_locationLabel->hide();
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_arrow = new FootArrowWidget(back);
    m_arrow->setObjectName("footArrowWdiget");
    m_arrow->setFixedSize(26, 26);
    row->addWidget(m_arrow);
    // Hidden until setArrowWidget(true) is called.
    m_arrow->hide();
    retranslateUi();
}

void FootWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_printBtn->setText("...");
    // Resets the paper and data-source texts to the no-label ones, so a language change also
    // replaces whatever those labels showed.
    showNoLabel();
    m_locationLabel->setText(tr("Location:0mm 0mm"));
}

void FootWidget::connectBox()
{
    // UniqueConnection keeps repeated connectBox calls from stacking duplicate connections.
    // Duplicates would emit onDriverBoxChanged more than once per change.
    connect(m_comboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(setPushSlots(QString)),
            Qt::UniqueConnection);
}

void FootWidget::disconnectBox()
{
    disconnect(m_comboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(setPushSlots(QString)));
}

void FootWidget::addDriverBox(const QStringList &names)
{
    // Replaces the whole list: the box is cleared before the driver names are added.
    disconnectBox();
    m_comboBox->clear();
    for (const QString &name : names)
        m_comboBox->addItem(QIcon(":/pcicon/printericon/printDrive.png"), name, driverMethod);
    m_comboBox->setIconSize(printerIconSize);
    connectBox();
}

void FootWidget::addUsbBox(const QStringList &names)
{
    disconnectBox();
    // USB names are appended after any existing entries. The notice is added only when there is
    // nothing at all to list. For example, an empty names list on a box already holding two
    // drivers adds nothing.
    if (!names.isEmpty() || m_comboBox->count() > 0) {
        for (const QString &name : names)
            m_comboBox->addItem(QIcon(":/pcicon/printericon/usbPrinter.png"), name, usbMethod);
        m_comboBox->setIconSize(printerIconSize);
    } else {
        // Added without item data; changeEvent relies on that to find and retranslate it.
        m_comboBox->addItem(tr("Printer driver not loaded"));
    }
    connectBox();
}

void FootWidget::setCurrentDiverBox(const QString &name, int method)
{
    disconnectBox();
    for (int i = 0; i < m_comboBox->count(); ++i) {
        // Both the name and the method must match. With no match, the current index is left as it
        // was and nothing is emitted.
        if (m_comboBox->itemData(i).toInt() == method && m_comboBox->itemText(i) == name) {
            m_comboBox->setCurrentIndex(i);
            break;
        }
    }
    connectBox();
}

void FootWidget::setArrowWidget(bool visible)
{
    m_arrow->setVisible(visible);
}

void FootWidget::setSqlstate(const QString &path)
{
    // The path follows the translated prefix exactly as given.
    m_sqlLabel->setText(tr("Database:") + path);
}

void FootWidget::setPushSlots(const QString &text)
{
    // Reports the new text together with the method stored on the current item.
    emit onDriverBoxChanged(text, m_comboBox->currentData().toInt());
}

void FootWidget::setPaperText(const QString &text)
{
    m_paperLabel->setText(text);
}

void FootWidget::showNoLabel()
{
    m_paperLabel->setText(tr("Label:No New Label"));
    m_sqlLabel->setText(tr("Database\uFF1A"));
}

void FootWidget::setLocationText(const QString &text)
{
    m_locationLabel->setText(text);
}

void FootWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The one entry without a printer method is the no-printer notice.
        for (int i = 0; i < m_comboBox->count(); ++i)
            if (!m_comboBox->itemData(i).isValid())
                m_comboBox->setItemText(i, tr("Printer driver not loaded"));
    }
    QWidget::changeEvent(event);
}
