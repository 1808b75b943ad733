#include "WebPageSetup.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "ProcessInfo.h"
#include "QCefEngine.h"
#include "QCefOriginPolicy.h"
#include "ServerConfigFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QUrl>

namespace {

// The configured page addresses: every [pageurl] entry.
QList<QUrl> pageAddresses(IPrefStoreService *options)
{
    using Getter = const char *(IPrefStoreService::*)();
    const Getter getters[] = {
        &IPrefStoreService::getPageurlLogin,        &IPrefStoreService::getPageurlModifypersonal,
        &IPrefStoreService::getPageurlLabelmanage,  &IPrefStoreService::getPageurlFonticon,
        &IPrefStoreService::getPageurlOfficialwebsite, &IPrefStoreService::getPageurlShortcutkey,
        &IPrefStoreService::getPageurlProductprinttemplate, &IPrefStoreService::getPageurlMessagepushhtml,
        &IPrefStoreService::getPageurlOpensave,     &IPrefStoreService::getPageurlTask,
    };
    QList<QUrl> addresses;
    for (Getter getter : getters)
        if (const char *address = (options->*getter)())
            addresses.append(QUrl(QString::fromUtf8(address)));
    return addresses;
}

} // namespace

IPrefStoreService *WebPageSetup::prefStore()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    return context ? static_cast<IPrefStoreService *>(context->QueryService("getPrefStoreServiceInterface"))
                   : nullptr;
}

void WebPageSetup::prepareApplication()
{
    QCefEngine::prepareApplication();
}

QCefOriginPolicy WebPageSetup::originPolicy()
{
    QCefOriginPolicy policy;
    const QDir programDir(QString::fromStdString(platform::ProcessInfo::programDir()));
    policy.addLocalFolder(programDir.filePath(QStringLiteral("templatelabel")));
    policy.addLocalFolder(programDir.filePath(QStringLiteral("fonticon")));
    if (IPrefStoreService *options = prefStore()) {
        QUrl server;
        server.setScheme(QStringLiteral("https"));
        server.setHost(QString::fromUtf8(options->getServerIp()));
        server.setPort(options->getServerPort());
        policy.addHttpsOrigin(server);
        for (const QUrl &address : pageAddresses(options))
            policy.addHttpsOrigin(address);
    }
    const std::string caFile = platform::ServerConfigFile::caFilePath();
    if (!caFile.empty()) {
        const QList<QSslCertificate> trusted = QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
        if (trusted.isEmpty())
            LOG_ERROR("no certificate read from the CA file %s", caFile.c_str());
        policy.setTrustedCertificates(trusted);
    }
    return policy;
}

void WebPageSetup::install()
{
    // The engine aborts the program on a platform without OpenGL (offscreen,
    // as headless runs use): there the pages stay empty instead.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        LOG_ERROR("%s", "no web engine on the offscreen platform");
        return;
    }
    QCefEngine::install(originPolicy());
}
