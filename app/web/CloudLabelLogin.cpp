/*
 * Builds the signed-out cloud panel in code. A background widget holds a column with two rows:
 * four picture-and-caption cells taken from the features table, then a sign-in button centred
 * between expanding spacers. Captions and the button text are set in retranslateUi, which runs
 * once after construction and again on each language change. The button's click reaches
 * loginClickedSignal through connectSlotsByName, which depends on the button's object name.
 */
#include "CloudLabelLogin.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Feature
{
    // A file name under the ":/labelmanager/pcicon/labelmanager/" resource prefix.
    const char *picture;
    const char *pictureName;
    // Source text only, marked for translation in the "CloudLabelLogin" context; retranslateUi
    // translates it.
    const char *caption;
    const char *captionName;
};

// Row order sets the cells' left-to-right order and the index into m_captions, which has room for
// exactly four rows.
const Feature features[] = {
    {"cloudsync.png", "cloudSync", QT_TRANSLATE_NOOP("CloudLabelLogin", "Cloud Sync"), "cloudSyncName"},
    {"cloudlabel.png", "cloudLabel", QT_TRANSLATE_NOOP("CloudLabelLogin", "Cloud Label"), "cloudLabelName"},
    {"cloudtemplate.png", "cloudTemplate", QT_TRANSLATE_NOOP("CloudLabelLogin", "Cloud Template"),
     "cloudTemplateName"},
    {"cloudshare.png", "cloudShare", QT_TRANSLATE_NOOP("CloudLabelLogin", "Cloud Share"), "cloudShareName"},
};

QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

CloudLabelLogin::CloudLabelLogin(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

void CloudLabelLogin::setupUi()
{
    setObjectName(QStringLiteral("CloudLabelLogin"));
    resize(735, 587);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("backgroundWidget"));
    background->setMinimumHeight(100);
    outer->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setObjectName(QStringLiteral("verticalLayout_6"));
    column->setSpacing(50);
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(new QSpacerItem(20, 164, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *featureRow = new QHBoxLayout;
    featureRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    featureRow->setSpacing(80);
    featureRow->addItem(horizontalSpacer());
    // Cell layouts are named from verticalLayout_2 upward, so the four cells get verticalLayout_2
    // to verticalLayout_5.
    int layoutNumber = 2;
    int featureIndex = 0;
    for (const Feature &feature : features) {
        auto *cell = new QVBoxLayout;
        cell->setObjectName(QStringLiteral("verticalLayout_%1").arg(layoutNumber++));
        cell->setSpacing(6);
        auto *picture = new QLabel(background);
        picture->setObjectName(QLatin1String(feature.pictureName));
        picture->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        picture->setPixmap(QPixmap(QStringLiteral(":/labelmanager/pcicon/labelmanager/") + feature.picture));
        cell->addWidget(picture);
        auto *caption = new QLabel(background);
        caption->setObjectName(QLatin1String(feature.captionName));
        caption->setAlignment(Qt::AlignCenter);
        cell->addWidget(caption);
        // Captions are kept so that retranslateUi can set their text; the pictures need no
        // translation.
        m_captions[featureIndex++] = caption;
        featureRow->addLayout(cell);
    }
    featureRow->addItem(horizontalSpacer());
    column->addLayout(featureRow);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->setSpacing(0);
    buttonRow->addItem(horizontalSpacer());
    m_loginButton = new QPushButton(background);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    buttonRow->addWidget(m_loginButton);
    buttonRow->addItem(horizontalSpacer());
    column->addLayout(buttonRow);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Must run after every caption and the button exist, because retranslateUi writes to them
    // without null checks.
    retranslateUi();
    // Connects on_loginButton_clicked through the object name "loginButton"; renaming that object
    // silently stops the click signal.
    QMetaObject::connectSlotsByName(this);
}

void CloudLabelLogin::retranslateUi()
{
    setWindowTitle(tr("CloudLabelLogin"));
    // Translates through tr, so the features' QT_TRANSLATE_NOOP context must stay
    // "CloudLabelLogin".
    for (int i = 0; i < int(std::size(features)); ++i)
        m_captions[i]->setText(tr(features[i].caption));
    m_loginButton->setText(tr("Log in to manage my cloud now"));
}

void CloudLabelLogin::setLoginButtonText(const QString &text)
{
    m_loginText = text;
    m_loginButton->setText(text);
}

void CloudLabelLogin::setLoginButtonStyleSheet(const QString &styleSheet)
{
    m_loginButton->setStyleSheet(styleSheet);
}

void CloudLabelLogin::on_loginButton_clicked()
{
    emit loginClickedSignal();
}

void CloudLabelLogin::changeEvent(QEvent *event)
{
    // Retranslates first, then passes the event on to QWidget.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
