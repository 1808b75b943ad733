/*
 * Checks the document cipher functions and DataEncryptProc against independent references: the
 * openssl command line, QCryptographicHash and a freshly generated RSA key pair. The document
 * functions are compared byte for byte with openssl's AES-128-ECB output under documentKey, then
 * tested on round trips, empty input and damaged input. The request side builds a protected form
 * that checkProtectedForm takes apart layer by layer, with the public key taken from the
 * cipher.ini setting or from a key file in the program folder. m_work holds every temporary file,
 * and init clears the settings and that key file so each case chooses its own key source.
 */
#include "DataEncryptProc.h"
#include "DocumentCipher.h"
#include "SettingsFixture.h"
#include "TestRegistry.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Its sixteen characters serve directly as the 16 key bytes of AES-128; opensslEncrypt hands them
// to openssl hex-encoded.
const char *const documentKey = "9e3f0c7a2d6b8f41";

// Runs a command-line tool and answers its standard output.
QByteArray run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    if (!*ok)
        qWarning() << program << arguments << process.readAllStandardError();
    return process.readAllStandardOutput();
}

QByteArray randomBytes(int length)
{
    // Each byte comes from the global generator, so every run tests fresh plaintexts.
    QByteArray bytes(length, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString programFile(const QString &name)
{
    // Files the program looks for in its own folder; TESSRA_PROGRAM_DIR points the tests at that
    // folder.
    return QDir(qEnvironmentVariable("TESSRA_PROGRAM_DIR")).filePath(name);
}

} // namespace

class CipherTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    QString workFile(const QString &name) const { return m_work.filePath(name); }

    // The command line's own result for the same key, so the format is checked
    // against an implementation other than ours.
    QByteArray opensslEncrypt(const QByteArray &plain, bool *ok)
    {
        writeFile(workFile("plain.bin"), plain);
        // ECB takes no IV, so -K alone sets the key; openssl enc pads with PKCS#7 by default,
        // which the length check in the test relies on.
        run("openssl",
            {"enc", "-aes-128-ecb", "-K", QByteArray(documentKey).toHex(), "-in", workFile("plain.bin"),
             "-out", workFile("cipher.bin")},
            ok);
        return readFile(workFile("cipher.bin"));
    }

    // A 2048-bit RSA pair in m_work: private.pem for rsaDecrypt, public.pem for the code under
    // test.
    void makeKeyPair()
    {
        bool ok = false;
        run("openssl",
            {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out",
             workFile("private.pem")},
            &ok);
        QVERIFY(ok);
        run("openssl", {"pkey", "-in", workFile("private.pem"), "-pubout", "-out", workFile("public.pem")},
            &ok);
        QVERIFY(ok);
    }

    QByteArray rsaDecrypt(const QByteArray &wrapped, bool *ok)
    {
        writeFile(workFile("wrapped.bin"), wrapped);
        // Undoes the key wrapping with the private key, using PKCS #1 v1.5 padding.
        return run("openssl",
                   {"pkeyutl", "-decrypt", "-inkey", workFile("private.pem"), "-pkeyopt",
                    "rsa_padding_mode:pkcs1", "-in", workFile("wrapped.bin")},
                   ok);
    }

    // Takes the protected form apart and checks every layer of it.
    void checkProtectedForm(const QString &form, const QByteArray &text)
    {
        QVERIFY(form.startsWith("mcontext="));
        const int sign = form.indexOf("&sign=");
        QVERIFY(sign > 0);
        // The form is mcontext=<value>&sign=<signature>: 9 is the length of "mcontext=" and 6 that
        // of "&sign=", and the signature must be the hex SHA-256 of the value exactly as sent.
        const QByteArray value = form.mid(9, sign - 9).toLatin1();
        const QByteArray signature = form.mid(sign + 6).toLatin1();
        QCOMPARE(signature, QCryptographicHash::hash(value, QCryptographicHash::Sha256).toHex());
        // The value is hex of Base64 of key=<hex of the wrapped key>&text=<hex of the cipher
        // text>; the offsets 4 and 6 skip "key=" and "&text=".
        const QByteArray body = QByteArray::fromBase64(QByteArray::fromHex(value));
        QVERIFY(body.startsWith("key="));
        const int textAt = body.indexOf("&text=");
        QVERIFY(textAt > 0);
        const QByteArray wrappedKey = QByteArray::fromHex(body.mid(4, textAt - 4));
        // 256 bytes is one block of a 2048-bit RSA key.
        QCOMPARE(wrappedKey.size(), 256);
        bool ok = false;
        const QByteArray requestKey = rsaDecrypt(wrappedKey, &ok);
        QVERIFY(ok);
        QCOMPARE(requestKey, QByteArray::fromStdString(DataEncryptProc::instance()->requestKey()));
        // The unwrapped key must be the current request key, and that key must decipher the text
        // back to the input.
        QCOMPARE(decryptBytes(QByteArray::fromHex(body.mid(textAt + 6)), requestKey.constData()), text);
    }

private slots:
    void init()
    {
        QVERIFY(m_work.isValid());
        SettingsFixture::clear();
        // Removes any key file a previous case copied, so getEncryptData finds only the key source
        // the current case sets up.
        QFile::remove(programFile("rsa_public_key.pem"));
    }

    void cipherMatchesTheOpensslCommandLine_data()
    {
        QTest::addColumn<int>("length");
        // Lengths around the 16-byte block: below, at and above one and two blocks, plus a long
        // input.
        for (int length : {1, 15, 16, 17, 31, 32, 1000})
            QTest::newRow(qPrintable(QString("%1 bytes").arg(length))) << length;
    }

    void cipherMatchesTheOpensslCommandLine()
    {
        QFETCH(int, length);
        const QByteArray plain = randomBytes(length);
        bool ok = false;
        const QByteArray expected = opensslEncrypt(plain, &ok);
        QVERIFY(ok);
        QCOMPARE(encryptBytes(plain, documentKey), expected);
        // Padding always adds at least one byte: 15 bytes give 16, 16 give 32, and 1000 give 1008.
        QCOMPARE(expected.size(), (length / 16 + 1) * 16);
        QCOMPARE(decryptBytes(expected, documentKey), plain);
        QCOMPARE(encryptAndEncodeBase64(plain, documentKey), expected.toBase64());
        QCOMPARE(decodeBase64AndDecrypt(expected.toBase64(), documentKey), plain);
    }

    void aDocumentTextSurvivesTheRoundTrip()
    {
        // Non-ASCII text checks the UTF-8 round trip; the Latin-1 QString form of the Base64 must
        // decode like the bytes it came from.
        const QString xml = QString::fromUtf8("<Tessra version=\"3.2.5\"><text>标签 label</text></Tessra>");
        const QByteArray stored = encryptStringToBase64(xml, documentKey);
        QCOMPARE(QString::fromUtf8(decodeBase64AndDecrypt(stored, documentKey)), xml);
        QCOMPARE(QString::fromUtf8(decodeBase64AndDecrypt(QString::fromLatin1(stored), documentKey)), xml);
        QCOMPARE(decryptFromHex(encryptToHex(xml, documentKey), documentKey), xml);
        const std::string hex = encryptToHexString("plain text", documentKey);
        QCOMPARE(QByteArray::fromStdString(hex), encryptBytes("plain text", documentKey).toHex());
        QCOMPARE(decryptString(encryptString("plain text", documentKey), documentKey),
                 std::string("plain text"));
    }

    void emptyInputGivesEmptyOutput()
    {
        QCOMPARE(encryptBytes(QByteArray(), documentKey), QByteArray());
        QCOMPARE(decryptBytes(QByteArray(), documentKey), QByteArray());
        QCOMPARE(encryptStringToBase64(QString(), documentKey), QByteArray());
        QCOMPARE(decodeBase64AndDecrypt(QByteArray(), documentKey), QByteArray());
        // Base64 made only of padding is expected to give empty output as well.
        QCOMPARE(decodeBase64AndDecrypt(QByteArray("===="), documentKey), QByteArray());
    }

    // A failed decipher answers nothing, so a reader never parses part of a document.
    void aFailedDecipherGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("key");
        // Fixed input: a damaged last block must not happen to end in valid padding.
        const QByteArray sealed = encryptBytes(QByteArray(100, 'a'), documentKey);
        // The sealed text is 100 bytes padded to 112; cutting 5 leaves 107, not a whole number of
        // blocks; the damaged row replaces the last byte; the short key has 8 characters instead
        // of 16.
        QTest::newRow("wrong key") << sealed << QByteArray("0000000000000000");
        QTest::newRow("cut to no whole block") << sealed.left(sealed.size() - 5) << QByteArray(documentKey);
        QTest::newRow("last block damaged")
            << sealed.left(sealed.size() - 1) + QByteArray(1, '\x5a') << QByteArray(documentKey);
        QTest::newRow("key too short") << sealed << QByteArray("9e3f0c7a");
    }

    void aFailedDecipherGivesNothing()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, key);
        QCOMPARE(decryptBytes(data, key.constData()), QByteArray());
    }

    void theDocumentKeyDefaultsToTheFormatsKey()
    {
        // With cleared settings, IOManager's document key is expected to equal documentKey.
        QCOMPARE(IOManager::instance()->documentKey(), QByteArray(documentKey));
    }

    void fileMd5ReadsTheWholeFile()
    {
        const QByteArray content = randomBytes(10000);
        writeFile(workFile("ten-thousand.bin"), content);
        bool ok = false;
        // With -r the digest comes first on the line, so its first 32 characters are the hex MD5.
        const QByteArray dgst = run("openssl", {"dgst", "-md5", "-r", workFile("ten-thousand.bin")}, &ok);
        QVERIFY(ok);
        const QString md5 = DataEncryptProc::instance()->fileMd5(workFile("ten-thousand.bin"));
        QCOMPARE(md5, QString::fromLatin1(dgst.left(32)));
        QCOMPARE(md5,
                 QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));

        writeFile(workFile("empty.bin"), QByteArray());
        // The well-known MD5 of empty input; a missing file gives an empty string instead.
        QCOMPARE(DataEncryptProc::instance()->fileMd5(workFile("empty.bin")),
                 QString("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(DataEncryptProc::instance()->fileMd5(workFile("missing.bin")), QString());
    }

    void withoutAContextTheRequestKeyIsTheFallbackSetting()
    {
        // With a cleared settings folder and no context, the request key is expected to be this
        // fallback value exactly.
        QCOMPARE(DataEncryptProc::instance()->requestKey(), std::string("7c1e8a24-b9f3-41"));
    }

    void aMachineDigestBecomesASixteenCharacterKey_data()
    {
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("key");
        // Shorter digests are padded with '0' up to 16 characters, longer ones are cut to 16, and
        // an empty digest stays empty.
        QTest::newRow("twelve characters") << "0123456789ab"
                                           << "0123456789ab0000";
        QTest::newRow("sixteen") << "0123456789abcdef"
                                 << "0123456789abcdef";
        QTest::newRow("longer") << "0123456789abcdef99"
                                << "0123456789abcdef";
        QTest::newRow("empty") << ""
                               << "";
    }

    void aMachineDigestBecomesASixteenCharacterKey()
    {
        QFETCH(QString, digest);
        QFETCH(QString, key);
        QCOMPARE(QString::fromStdString(DataEncryptProc::requestKeyFromDigest(digest.toStdString())), key);
    }

    // Without any public key the answer is empty, never a zeroed "result".
    void withoutAPublicKeyTheProtectedFormIsEmpty()
    {
        QCOMPARE(DataEncryptProc::instance()->rsaEncryptToHex("key", workFile("absent.pem").toStdString()),
                 std::string());
        QCOMPARE(DataEncryptProc::instance()->getEncryptData("text"), QString());
    }

    void aPublicKeyThatCannotTakeTheTextGivesNothing()
    {
        makeKeyPair();
        const std::string tooLong(300, 'x'); // more than a 2048-bit key holds with PKCS #1 padding
        // The key file exists and is valid but cannot wrap the input, and that failure too gives
        // an empty string.
        QCOMPARE(DataEncryptProc::instance()->rsaEncryptToHex(tooLong, workFile("public.pem").toStdString()),
                 std::string());
    }

    void theKeyFileWrapsTheRequestKey()
    {
        makeKeyPair();
        // The copied key file is the only key source here, since init cleared the settings.
        QVERIFY(QFile::copy(workFile("public.pem"), programFile("rsa_public_key.pem")));
        checkProtectedForm(DataEncryptProc::instance()->getEncryptData("phone=555&name=Ada"),
                           "phone=555&name=Ada");
    }

    void aConfiguredPublicKeyComesBeforeTheKeyFile()
    {
        makeKeyPair();
        QByteArray pem = readFile(workFile("public.pem"));
        // Strips the PEM armour and line breaks, leaving the bare Base64 body the CIPHER/publickey
        // setting is expected to hold.
        pem.replace("-----BEGIN PUBLIC KEY-----", "")
            .replace("-----END PUBLIC KEY-----", "")
            .replace("\n", "");
        {
            // The scoped QSettings is destroyed before getEncryptData runs, which writes the value
            // to cipher.ini first.
            QSettings settings(SettingsFixture::file("cipher.ini"), QSettings::IniFormat);
            settings.setValue("CIPHER/publickey", QString::fromLatin1(pem));
        }
        // No key file exists, so a valid form shows the setting was the key source.
        QVERIFY(!QFile::exists(programFile("rsa_public_key.pem")));
        checkProtectedForm(DataEncryptProc::instance()->getEncryptData("x"), "x");
    }
};

TESSRA_TEST(CipherTest)
#include "CipherTest.moc"
