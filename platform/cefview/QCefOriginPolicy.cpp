/*
 * Decides which URLs may load or be fetched, and which certificate chains pass. Local folders are
 * stored in canonical form, and a file is compared only after its path is resolved. An https
 * origin is normalised to its lowercase host and explicit port, so an address that leaves out the
 * default port matches one that spells it. Certificate checks convert the Qt certificates to
 * OpenSSL objects and verify them against a store that holds only the configured certificates.
 */
#include "QCefOriginPolicy.h"

#include "FolderContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

const int kHttpsPort = 443;

// These deleters let unique_ptr free each OpenSSL object on every early return below.
struct X509Deleter
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
struct StoreDeleter
{
    void operator()(X509_STORE *store) const { X509_STORE_free(store); }
};
struct ContextDeleter
{
    void operator()(X509_STORE_CTX *context) const { X509_STORE_CTX_free(context); }
};
struct StackDeleter
{
    // Frees the stack and every certificate still pushed onto it.
    void operator()(STACK_OF(X509) *stack) const { sk_X509_pop_free(stack, X509_free); }
};

// Parses the certificate's DER form; the result is null when OpenSSL cannot decode it.
std::unique_ptr<X509, X509Deleter> toX509(const QSslCertificate &certificate)
{
    const QByteArray der = certificate.toDer();
    const auto *bytes = reinterpret_cast<const unsigned char *>(der.constData());
    return std::unique_ptr<X509, X509Deleter>(d2i_X509(nullptr, &bytes, der.size()));
}

} // namespace

void QCefOriginPolicy::addLocalFolder(const QString &folder)
{
    // canonicalPath is empty for a folder that does not exist, so such a folder is dropped; a
    // folder already listed is not added again.
    const QString canonical = QDir(folder).canonicalPath();
    if (!canonical.isEmpty() && !m_folders.contains(canonical))
        m_folders.append(canonical);
}

void QCefOriginPolicy::addHttpsOrigin(const QUrl &address)
{
    if (address.scheme() == QLatin1String("https") && !address.host().isEmpty())
        m_httpsOrigins.insert(originOf(address));
}

QString QCefOriginPolicy::originOf(const QUrl &url)
{
    if (url.scheme() != QLatin1String("https"))
        return QString();
    return QStringLiteral("https://%1:%2").arg(url.host().toLower()).arg(url.port(kHttpsPort));
}

bool QCefOriginPolicy::isInsideLocalFolder(const QUrl &url) const
{
    if (!url.isLocalFile())
        return false;
    // Only an existing regular file: canonical paths resolve "..", links and
    // doubled separators, so the comparison sees the file actually read.
    const QFileInfo file(url.toLocalFile());
    if (!file.isFile())
        return false;
    using platform::FolderContainment;
    // The file's path and each folder are encoded to local 8-bit bytes the same way before
    // FolderContainment compares them.
    const std::string path = FolderContainment::resolved(QFile::encodeName(file.filePath()).toStdString());
    for (const QString &folder : m_folders)
        if (FolderContainment::liesBelow(path, QFile::encodeName(folder).toStdString()))
            return true;
    return false;
}

bool QCefOriginPolicy::allowsPage(const QUrl &url) const
{
    // qrc pages are compiled into the program and are always allowed.
    if (url.scheme() == QLatin1String("qrc"))
        return true;
    // An https page passes only when its normalised origin was added; path and query play no part.
    if (url.scheme() == QLatin1String("https"))
        return m_httpsOrigins.contains(originOf(url));
    // Every other scheme, plain http included, passes only as an existing file under a listed
    // folder.
    return isInsideLocalFolder(url);
}

bool QCefOriginPolicy::allowsResource(const QUrl &url) const
{
    return url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob") || allowsPage(url);
}

QString QCefOriginPolicy::contentPolicy() const
{
    // Sorted so that the policy text is the same on every call, whatever the set's order.
    QStringList origins = m_httpsOrigins.values();
    origins.sort();
    QStringList sources;
    for (const QString &origin : origins) {
        sources.append(origin);
        sources.append(QStringLiteral("wss") + origin.mid(int(qstrlen("https"))));
    }
    // Inline data and the page's own blobs stay readable; no host is reached
    // through them.
    sources << QStringLiteral("data:") << QStringLiteral("blob:");
    return QStringLiteral("connect-src ") + sources.join(QLatin1Char(' '));
}

bool QCefOriginPolicy::acceptsChain(const QList<QSslCertificate> &chain, const QString &host) const
{
    // With no chain, or no configured certificate to verify against, the chain is refused.
    if (chain.isEmpty() || m_trusted.isEmpty())
        return false;
    // The store holds only the configured certificates and not the system's, so a path can end
    // only in one of them.
    std::unique_ptr<X509_STORE, StoreDeleter> store(X509_STORE_new());
    for (const QSslCertificate &certificate : m_trusted) {
        auto trusted = toX509(certificate);
        // X509_STORE_add_cert takes its own reference, so the unique_ptr may still free this copy.
        if (!trusted || X509_STORE_add_cert(store.get(), trusted.get()) != 1)
            return false;
    }
    // The first certificate is the leaf; the rest go in as untrusted intermediates.
    auto leaf = toX509(chain.first());
    if (!leaf)
        return false;
    std::unique_ptr<STACK_OF(X509), StackDeleter> intermediates(sk_X509_new_null());
    for (int i = 1; i < chain.size(); ++i) {
        auto certificate = toX509(chain.at(i));
        if (!certificate || !sk_X509_push(intermediates.get(), certificate.get()))
            return false;
        // The stack now owns the certificate, so the unique_ptr releases it.
        certificate.release();
    }
    std::unique_ptr<X509_STORE_CTX, ContextDeleter> context(X509_STORE_CTX_new());
    if (!context || X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), intermediates.get()) != 1)
        return false;
    X509_VERIFY_PARAM *parameters = X509_STORE_CTX_get0_param(context.get());
    const QByteArray name = host.toUtf8();
    // A host written as an IP address is matched against the certificate's IP entries; any other
    // host is matched as a DNS name.
    const bool isAddress = X509_VERIFY_PARAM_set1_ip_asc(parameters, name.constData()) == 1;
    if (!isAddress && X509_VERIFY_PARAM_set1_host(parameters, name.constData(), size_t(name.size())) != 1)
        return false;
    // Passes only when OpenSSL builds a path from the leaf to a configured certificate and the
    // name and validity checks hold.
    return X509_verify_cert(context.get()) == 1;
}
