#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// The cipher of label documents on disk and in cloud uploads: AES-128 in ECB
// mode with PKCS#7 padding under the 16 bytes of the document key, no IV. The
// key must be 16 bytes; anything else gives an empty result. A decipher that
// fails (wrong key, damaged or cut data) answers empty, never a partial text.

QByteArray encryptBytes(const QByteArray &data, const char *key);
QByteArray decryptBytes(const QByteArray &data, const char *key);

QByteArray encryptAndEncodeBase64(const QByteArray &data, const char *key);
QByteArray encryptStringToBase64(const QString &text, const char *key);
QByteArray decodeBase64AndDecrypt(const QByteArray &text, const char *key);
QByteArray decodeBase64AndDecrypt(const QString &text, const char *key);

QString encryptToHex(const QString &text, const char *key);
QString decryptFromHex(const QString &hex, const char *key);

// The 8-bit text forms.
std::string encryptToHexString(const std::string &text, const std::string &key);
std::string encryptString(const std::string &text, const std::string &key);
std::string decryptString(const std::string &data, const std::string &key);
