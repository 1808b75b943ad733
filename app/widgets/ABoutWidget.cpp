/*
 * Builds a modal, frameless about box on the ShadowDialog frame and fills it from outside sources:
 * the logo and the service provider come from OEMManager, and the version comes from the
 * preference service found through the application context. setupUi must run before showContent,
 * because the show methods write into the labels that setupUi creates. The constructor keeps that
 * order, and a language change repeats it through retranslateUi and then showContent. The box
 * deletes itself when it is closed.
 */
#include "ABoutWidget.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IPrefStoreService.h"
#include "LabelFit.h"
#include "OEMManager.h"
#include "TitleWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

ABoutWidget::ABoutWidget(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    // Both here and in showContent, the title bar is found by its object name, so setupUi must
    // already have built the frame.
    connectTitleBar(findChild<TitleWidget *>(QStringLiteral("titleWidget")));
    showContent();
}

void ABoutWidget::showContent()
{
    findChild<TitleWidget *>(QStringLiteral("titleWidget"))->setTitleText(tr("About ") + tr("Tessra"));
    showLogo();
    showVersion();
    showServiceProvider();
}

void ABoutWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ABoutWidget"));
    resize(482, 326);

    Frame frame = buildFrame(QStringLiteral("verticalLayout_3"), QStringLiteral("verticalLayout_6"));

    auto *content = new QWidget(frame.backGroundWidget);
    content->setObjectName(QStringLiteral("contentWidget"));
    content->setMinimumSize(480, 276);
    content->setStyleSheet(QString());
    frame.backgroundLayout->addWidget(content);

    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setObjectName(QStringLiteral("verticalLayout"));
    contentLayout->setSpacing(5);
    contentLayout->setContentsMargins(24, 40, 24, 24);

    // Each label is centred, parented to the content widget and appended to the column, so the
    // order of the calls below is the top-to-bottom order. The spacer pushes the provider line
    // down to the bottom.
    auto addLabel = [content, contentLayout](const char *name, QSize minimum) {
        auto *label = new QLabel(content);
        label->setObjectName(QLatin1String(name));
        label->setMinimumSize(minimum);
        label->setAlignment(Qt::AlignCenter);
        contentLayout->addWidget(label);
        return label;
    };
    m_logoLabel = addLabel("logoLabel", QSize(72, 72));
    m_nameLabel = addLabel("labelName", QSize(89, 20));
    m_versionLabel = addLabel("versionLabel", QSize(33, 17));
    contentLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_providerLabel = addLabel("serverCompanyLabel", QSize(0, 0));

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void ABoutWidget::retranslateUi()
{
    setWindowTitle(tr("Dialog"));
    m_logoLabel->setText(QString());
    m_nameLabel->setText(tr("Tessra"));
    m_versionLabel->setText(QString());
    m_providerLabel->setText(QString());
}

void ABoutWidget::showLogo()
{
    // A path that fails to load gives a null pixmap, and the label then stays empty. Its height is
    // fixed at 72 in either case, so the lines below do not move.
    const QPixmap logo(OEMManager::instance()->getLogoPath());
    if (!logo.isNull())
        m_logoLabel->setPixmap(logo.scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_logoLabel->setFixedHeight(72);
}

void ABoutWidget::showVersion()
{
    // A missing context, service or version string each stops here, leaving the version label as
    // retranslateUi left it: empty.
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return;
    // The service is looked up by its name string and cast without a check, so the name must match
    // what the context registers.
    auto *options = static_cast<IPrefStoreService *>(context->QueryService("getPrefStoreServiceInterface"));
    if (!options)
        return;
    const char *version = options->getVersion();
    if (!version)
        return;
    // The version is shown with a leading "V", and the label's height is fixed only when a version
    // was found.
    m_versionLabel->setText(QStringLiteral("V") + QString::fromUtf8(version));
    m_versionLabel->setFixedHeight(17);
}

void ABoutWidget::showServiceProvider()
{
    // The provider's name is appended directly after the translated label text, with no separator
    // added here.
    m_providerLabel->setText(tr("Software service provider:") + OEMManager::instance()->getServiceProvider());
    // Sized by its font: the Chinese one is taller and wider than 17 pixels' worth.
    LabelFit::fitHeight(m_providerLabel);
    LabelFit::fitWidth(m_providerLabel);
}

void ABoutWidget::changeEvent(QEvent *event)
{
    // The form's texts empty the logo, version and provider lines: an open
    // box shows them again, in the new language.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        showContent();
    }
    ShadowDialog::changeEvent(event);
}
