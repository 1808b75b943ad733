/*
 * Enforces the origin policy inside the engine page. A navigation in any frame to a refused
 * address is cancelled, logged and reported to the refusal handler. Permission, quota,
 * protocol-handler and full-screen requests are all rejected as they arrive, and a certificate
 * error is handled only when the issuer is unknown.
 */
#include "QCefWebPage.h"

#include "QCefOriginPolicy.h"
#include "QCefPageArguments.h"

#include <QDebug>
#include <QWebEngineCertificateError>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

QCefWebPage::QCefWebPage(QWebEngineProfile *profile, std::shared_ptr<const QCefOriginPolicy> policy,
                         RefusalHandler onRefused, QObject *parent)
    : QWebEnginePage(profile, parent), m_policy(std::move(policy)), m_onRefused(std::move(onRefused))
{
    // Every feature request is answered with a denial, whichever origin asks.
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &QCefWebPage::refusePermission);
    connect(this, &QWebEnginePage::quotaRequested, this,
            [](QWebEngineQuotaRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
}

bool QCefWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    if (m_policy->allowsPage(url))
        return true;
    // User info and query are stripped before logging, and only the first characters are kept.
    qDebug().noquote() << "refused navigation to"
                       << QCefPageArguments::excerpt(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    // The handler runs inside the engine's callback and may be empty.
    if (m_onRefused)
        m_onRefused(url, isMainFrame);
    return false;
}

bool QCefWebPage::certificateError(const QWebEngineCertificateError &error)
{
    // Only a chain the engine does not know the issuer of may be accepted,
    // and only when it ends in the configured CA: every other error stands.
    if (error.error() != QWebEngineCertificateError::CertificateAuthorityInvalid)
        return false;
    // The host comes from the failing URL, so the chain must name the address actually requested.
    return m_policy->acceptsChain(error.certificateChain(), error.url().host());
}

QWebEnginePage *QCefWebPage::createWindow(WebWindowType)
{
    // Returning null opens no new window or tab.
    return nullptr;
}

QStringList QCefWebPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    // An empty list chooses no file.
    return QStringList();
}

void QCefWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                           int lineNumber, const QString &sourceID)
{
    // Only error-level console messages are logged, and the source URL loses its query.
    if (level == ErrorMessageLevel)
        qDebug().noquote() << "page error:" << QCefPageArguments::excerpt(message)
                           << QCefPageArguments::excerpt(QUrl(sourceID).toString(QUrl::RemoveQuery)) << lineNumber;
}

void QCefWebPage::refusePermission(const QUrl &origin, Feature feature)
{
    setFeaturePermission(origin, feature, PermissionDeniedByUser);
}
