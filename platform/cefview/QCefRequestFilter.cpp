/*
 * Blocks each engine request whose URL the origin policy refuses as a resource and leaves allowed
 * requests untouched.
 */
#include "QCefRequestFilter.h"

#include "QCefOriginPolicy.h"

QCefRequestFilter::QCefRequestFilter(std::shared_ptr<const QCefOriginPolicy> policy, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_policy(std::move(policy))
{
}

void QCefRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!m_policy->allowsResource(info.requestUrl()))
        info.block(true);
}
