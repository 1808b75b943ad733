/*
 * Every public function runs through runCipher and differs only in the encoding around it: raw
 * bytes, Base64, hex or std::string. Empty input, a key that is not exactly 16 bytes up to its
 * first NUL, or any OpenSSL failure gives an empty result.
 */
#include "DocumentCipher.h"

#include <cstring>
#include <memory>
#include <openssl/evp.h>

namespace {

constexpr int keyLength = 16;
// AES blocks are 16 bytes and padding adds at most one block, so 64 extra bytes are enough.
constexpr int workingSpace = 64; // more than one block of padding

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

QByteArray runCipher(const QByteArray &data, const char *key, bool encrypt)
{
    if (data.isEmpty() || !key || std::strlen(key) != keyLength)
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return QByteArray();
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key);
    // ECB takes no IV, hence the null pointer.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return QByteArray();
    QByteArray output(data.size() + workingSpace, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int updated = 0;
    if (EVP_CipherUpdate(context.get(), out, &updated,
                         reinterpret_cast<const unsigned char *>(data.constData()), data.size()) != 1)
        return QByteArray();
    int finished = 0;
    // When deciphering, this step checks the padding, and a failure drops the bytes already
    // produced.
    if (EVP_CipherFinal_ex(context.get(), out + updated, &finished) != 1)
        return QByteArray();
    // Cuts to the real size: 20 bytes enciphered give 16 from the update and 16 from the final
    // step, 32 in all.
    output.truncate(updated + finished);
    return output;
}

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

} // namespace

QByteArray encryptBytes(const QByteArray &data, const char *key)
{
    return runCipher(data, key, true);
}

QByteArray decryptBytes(const QByteArray &data, const char *key)
{
    return runCipher(data, key, false);
}

QByteArray encryptAndEncodeBase64(const QByteArray &data, const char *key)
{
    if (data.isEmpty())
        return QByteArray();
    return encryptBytes(data, key).toBase64();
}

QByteArray encryptStringToBase64(const QString &text, const char *key)
{
    return encryptAndEncodeBase64(text.toUtf8(), key);
}

QByteArray decodeBase64AndDecrypt(const QByteArray &text, const char *key)
{
    if (text.isEmpty())
        return QByteArray();
    const QByteArray decoded = QByteArray::fromBase64(text);
    // Text that decodes to nothing answers empty before any decipher is tried.
    if (decoded.isEmpty())
        return QByteArray();
    return decryptBytes(decoded, key);
}

QByteArray decodeBase64AndDecrypt(const QString &text, const char *key)
{
    return decodeBase64AndDecrypt(text.toUtf8(), key);
}

QString encryptToHex(const QString &text, const char *key)
{
    return QString::fromLatin1(encryptBytes(text.toUtf8(), key).toHex());
}

QString decryptFromHex(const QString &hex, const char *key)
{
    // The deciphered bytes are read as UTF-8.
    return QString::fromUtf8(decryptBytes(QByteArray::fromHex(hex.toLatin1()), key));
}

std::string encryptToHexString(const std::string &text, const std::string &key)
{
    return encryptBytes(bytesOf(text), key.c_str()).toHex().toStdString();
}

std::string encryptString(const std::string &text, const std::string &key)
{
    // Answers the raw cipher bytes, which may include NUL characters; the full size carries over.
    return encryptBytes(bytesOf(text), key.c_str()).toStdString();
}

std::string decryptString(const std::string &data, const std::string &key)
{
    return decryptBytes(bytesOf(data), key.c_str()).toStdString();
}
