/*
 * Computes MD5 digests of files and builds the protected form of a request. The request key is
 * fixed when the singleton is built: it is the host probe's MAC digest fitted to length, else
 * IOManager's fallback key. getEncryptData wraps that key with RSA and PKCS#1 v1.5 padding, using
 * the built-in public key or, failing that, the PEM file. It enciphers the text under the same key
 * through encryptToHexString, encodes the joined body and signs it with SHA-256.
 */
#include "DataEncryptProc.h"

#include "AppContextLoader.h"
#include "DocumentCipher.h"
#include "IApplicationContext.h"
#include "IHostProbeService.h"
#include "IOManager.h"
#include "Log.h"
#include "ProcessInfo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <cstdio>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {

constexpr qint64 md5BlockSize = 4096;

// These deleters let unique_ptr free the OpenSSL objects on every early return.
struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter
{
    void operator()(EVP_PKEY_CTX *context) const { EVP_PKEY_CTX_free(context); }
};
using PublicKey = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// The configured key is the bare Base64 body of a SubjectPublicKeyInfo.
PublicKey readConfiguredKey(const QByteArray &base64)
{
    const QByteArray der = QByteArray::fromBase64(base64);
    if (der.isEmpty())
        return nullptr;
    const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
    // d2i_PUBKEY answers null for bytes that are not a valid key, which gives an empty PublicKey.
    return PublicKey(d2i_PUBKEY(nullptr, &cursor, der.size()));
}

PublicKey readKeyFile(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::perror("fopen() error");
        return nullptr;
    }
    PublicKey key(PEM_read_PUBKEY(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    if (!key) {
        std::fprintf(stderr, "Read file fail.%d %s\n", 117, path.c_str());
        ERR_print_errors_fp(stderr);
    }
    return key;
}

std::string toHex(const unsigned char *bytes, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0f];
    }
    return hex;
}

} // namespace

DataEncryptProc *DataEncryptProc::instance()
{
    // Built on the first call and never deleted, so it lives until the process ends.
    static DataEncryptProc *proc = new DataEncryptProc;
    return proc;
}

DataEncryptProc::DataEncryptProc() : QObject(nullptr), m_requestKey(machineRequestKey())
{
    // Taken when there is no context, no probe service or an empty digest.
    if (m_requestKey.empty())
        m_requestKey = IOManager::instance()->fallbackRequestKey().toStdString();
}

std::string DataEncryptProc::machineRequestKey()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return std::string();
    auto *probe = static_cast<IHostProbeService *>(context->QueryService("getHostProbeServiceInterface"));
    if (!probe)
        return std::string();
    const char *digest = probe->getMacMd5();
    return requestKeyFromDigest(digest ? digest : "");
}

std::string DataEncryptProc::requestKeyFromDigest(const std::string &digest)
{
    std::string key = digest;
    // A 32-digit MD5 hex is cut to its first 16 characters, and a 10-character digest gets six "0"
    // added. An empty digest stays empty, so the constructor falls back.
    if (!key.empty())
        key.resize(requestKeyLength, '0');
    return key;
}

QString DataEncryptProc::publicKeyFilePath()
{
    return QString::fromStdString(platform::ProcessInfo::programDir()) + "rsa_public_key.pem";
}

QString DataEncryptProc::fileMd5(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    const qint64 size = file.size();
    qint64 done = 0;
    // Stops at the size taken when the file was opened, so bytes appended meanwhile are not
    // hashed.
    while (done < size) {
        const QByteArray block = file.read(qMin(md5BlockSize, size - done));
        if (block.isEmpty())
            break; // the file shrank while it was read
        hash.addData(block);
        done += block.size();
    }
    // An empty file gives the MD5 of no input, not an empty text.
    return QString::fromLatin1(hash.result().toHex());
}

std::string DataEncryptProc::rsaEncryptToHex(const std::string &text, const std::string &keyFilePath) const
{
    // The PEM file is read only when the configured key is missing or cannot be parsed.
    PublicKey key = readConfiguredKey(IOManager::instance()->builtInPublicKey());
    if (!key) {
        std::fprintf(stderr, "Read BIO memery fail.%d %s\n", 105, keyFilePath.c_str());
        key = readKeyFile(keyFilePath);
    }
    if (!key)
        return std::string();
    std::unique_ptr<EVP_PKEY_CTX, ContextDeleter> context(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1)
        return std::string();
    const auto *plain = reinterpret_cast<const unsigned char *>(text.c_str());
    size_t length = 0;
    // This first call passes no output buffer and only reports the length needed.
    if (EVP_PKEY_encrypt(context.get(), nullptr, &length, plain, text.size()) != 1)
        return std::string();
    std::unique_ptr<unsigned char[]> wrapped(new (std::nothrow) unsigned char[length]);
    if (!wrapped) {
        std::fprintf(stderr, "malloc fail.%d\n", 130);
        return std::string();
    }
    // A failed encipher answers nothing rather than a buffer that looks like a result.
    if (EVP_PKEY_encrypt(context.get(), wrapped.get(), &length, plain, text.size()) != 1) {
        std::fprintf(stderr, "RSA_public_encrypt() failed\n");
        ERR_print_errors_fp(stderr);
        return std::string();
    }
    // length now holds the number of bytes the second call actually wrote.
    return toHex(wrapped.get(), length);
}

std::string DataEncryptProc::digestHex(const std::string &text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return std::string();
    return toHex(digest, length);
}

QString DataEncryptProc::getEncryptData(const char *text) const
{
    const std::string wrappedKey = rsaEncryptToHex(m_requestKey, publicKeyFilePath().toStdString());
    if (wrappedKey.empty()) {
        writeLog(1, LogLevel::Error, "DataEncryptProc::getEncryptData", 103, "RSA encrypt fail.");
        return QString();
    }
    // The same request key that was wrapped also keys the AES step. DocumentCipher needs exactly
    // 16 bytes, so a key of any other length leaves the text part empty.
    const std::string enciphered = encryptToHexString(text ? text : "", m_requestKey);
    const std::string body = "key=" + wrappedKey + "&text=" + enciphered;
    // Applies Base64 and then hex to the Base64 characters, so value holds only hex digits: Base64
    // "a2V5" becomes "61325635".
    const std::string value = QByteArray::fromStdString(body).toBase64().toHex().toStdString();
    // The signature covers this hex value, not the raw body.
    const std::string signature = digestHex(value);
    return QString::fromStdString("mcontext=" + value + "&sign=" + signature);
}
