/*
 * Gathers the places that pages may come from: two folders beside the program, the HTTPS origin of
 * the configured server, every configured page address, and the certificates of the configured CA
 * file. The built policy is kept in one shared pointer that setCurrent replaces and current hands
 * out.
 */
#include "WebPagePolicy.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "ProcessInfo.h"
#include "QCefOriginPolicy.h"
#include "ServerConfigFile.h"

#include <QDir>
#include <QUrl>

namespace {

// The configured page addresses: every [pageurl] entry.
QList<QUrl> pageAddresses(IPrefStoreService *options)
{
    using Getter = const char *(IPrefStoreService::*)();
    // Ten getters, called through member pointers in this order.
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

std::shared_ptr<const QCefOriginPolicy> &installed()
{
    // This function-local static is made on first use. current returns a copy of the pointer, so a
    // holder keeps the old policy alive after setCurrent replaces it.
    static std::shared_ptr<const QCefOriginPolicy> policy;
    return policy;
}

} // namespace

IPrefStoreService *WebPagePolicy::prefStore()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    // With no context this returns null; otherwise the service is looked up by its interface name.
    return context ? static_cast<IPrefStoreService *>(context->QueryService("getPrefStoreServiceInterface"))
                   : nullptr;
}

QCefOriginPolicy WebPagePolicy::build()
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
    // An empty CA path sets no trusted certificates at all.
    if (!caFile.empty()) {
        const QList<QSslCertificate> trusted = QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
        // The error is logged, but the empty list is still set.
        if (trusted.isEmpty())
            LOG_ERROR("no certificate read from the CA file %s", caFile.c_str());
        policy.setTrustedCertificates(trusted);
    }
    return policy;
}

std::shared_ptr<const QCefOriginPolicy> WebPagePolicy::current()
{
    return installed();
}

void WebPagePolicy::setCurrent(std::shared_ptr<const QCefOriginPolicy> policy)
{
    installed() = std::move(policy);
}
