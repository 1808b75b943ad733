#pragma once

#include <QWebEngineUrlRequestInterceptor>
#include <memory>

class QCefOriginPolicy;

// Blocks every fetch of a page that the policy does not allow, so a page
// loads nothing from elsewhere whatever its markup says.
class QCefRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    QCefRequestFilter(std::shared_ptr<const QCefOriginPolicy> policy, QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    std::shared_ptr<const QCefOriginPolicy> m_policy;
};
