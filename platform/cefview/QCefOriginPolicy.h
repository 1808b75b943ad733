#pragma once

#include <QList>
#include <QSet>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

// Which addresses may be shown in a page view, and so talk to the program:
// files under the given folders (compared by canonical path, so neither "../"
// nor a link leads out), the compiled-in qrc: pages and the listed https
// origins. Also the one trust the engine adds to the system's: a certificate
// chain that ends in one of the configured CA certificates.
class QCefOriginPolicy
{
public:
    void addLocalFolder(const QString &folder);
    // The origin of an https address ("https://host:port"); other schemes are ignored.
    void addHttpsOrigin(const QUrl &address);
    void setTrustedCertificates(const QList<QSslCertificate> &certificates) { m_trusted = certificates; }

    // A document address that may load and get the bridge.
    bool allowsPage(const QUrl &url) const;
    // A resource a page may fetch: its own kinds of address plus inline data.
    bool allowsResource(const QUrl &url) const;
    // A chain the engine refused for its issuer passes when, verified with the
    // configured CA certificates alone, it is whole, current and names host.
    bool acceptsChain(const QList<QSslCertificate> &chain, const QString &host) const;

    // The content policy the program gives every document, whatever the
    // document's own says: connections (fetches, WebSockets, event streams,
    // beacons) go only to the listed https origins, over https and wss.
    QString contentPolicy() const;

    static QString originOf(const QUrl &url);
    const QStringList &localFolders() const { return m_folders; }

private:
    bool isInsideLocalFolder(const QUrl &url) const;

    QStringList m_folders; // canonical, without a trailing separator
    QSet<QString> m_httpsOrigins;
    QList<QSslCertificate> m_trusted;
};
