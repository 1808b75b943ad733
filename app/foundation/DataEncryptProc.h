#pragma once

#include <QObject>
#include <QString>
#include <string>

// The MD5 digest of files sent to the cloud, and the protected form of a
// request text: a per-process request key wrapped with the cloud service's RSA
// public key, the text enciphered under it, the whole encoded and signed.
class DataEncryptProc : public QObject
{
    Q_OBJECT

public:
    static DataEncryptProc *instance();

    // Lower-case hex MD5 of the file's content; empty when it cannot be opened.
    QString fileMd5(const QString &path) const;
    // "mcontext=<value>&sign=<signature>", or empty when the key cannot be wrapped.
    QString getEncryptData(const char *text) const;

    // The request key wrapped with the public key, as lower-case hex; empty on any
    // failure. The key comes from the settings, else from the PEM file.
    std::string rsaEncryptToHex(const std::string &text, const std::string &keyFilePath) const;
    // SHA-256 of the text as 64 lower-case hex digits.
    static std::string digestHex(const std::string &text);

    static QString publicKeyFilePath();
    // The machine digest made 16 characters long: padded with "0" or cut.
    static std::string requestKeyFromDigest(const std::string &digest);
    // The key is per machine and stays out of logs; tests compare against it.
    const std::string &requestKey() const { return m_requestKey; }

    static constexpr int requestKeyLength = 16;

private:
    DataEncryptProc();
    static std::string machineRequestKey();

    std::string m_requestKey;
};
