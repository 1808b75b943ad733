#pragma once

#include <QWebEnginePage>
#include <functional>
#include <memory>

class QCefOriginPolicy;

// The engine page under a view: it loads only addresses the policy allows,
// in the main frame and in sub-frames alike, and reports each refused one;
// it opens no windows, chooses no files, grants no permissions and accepts
// a certificate error only for a chain of the configured CA.
class QCefWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using RefusalHandler = std::function<void(const QUrl &url, bool isMainFrame)>;

    QCefWebPage(QWebEngineProfile *profile, std::shared_ptr<const QCefOriginPolicy> policy,
                RefusalHandler onRefused, QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    bool certificateError(const QWebEngineCertificateError &error) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    void refusePermission(const QUrl &origin, Feature feature);

    std::shared_ptr<const QCefOriginPolicy> m_policy;
    RefusalHandler m_onRefused;
};
