/*
 * Checks the project's Md5 routines in three ways: against the well-known reference digests,
 * against QCryptographicHash at every input length from 0 to 200 bytes, and in their shortened hex
 * form. Md5::digest returns a 16-byte Digest. The reference rows pass it through Md5::hex and
 * compare text, while the sweep compares the raw bytes. TESSRA_TEST adds the class to the test
 * registry.
 */
#include "Md5.h"
#include "TestRegistry.h"

#include <QCryptographicHash>
#include <QTest>

class Md5Test : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an input with its expected hex digest. The inputs run from the empty string
    // up to 80 bytes, so the longest ones span more than one 64-byte block.
    void referenceDigests_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("message digest")
            << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
        QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                                  << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
        QTest::newRow("letters and digits")
            << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
            << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
        // Repeating "1234567890" eight times gives 80 bytes: one full 64-byte block plus 16 bytes
        // that go into a padded second block.
        QTest::newRow("eighty digits")
            << QByteArray("1234567890").repeated(8) << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
    }

    void referenceDigests()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, digest);
        const Md5::Digest result = Md5::digest(text.constData(), size_t(text.size()));
        // Md5::hex must render the 16 bytes as the same 32 lowercase characters the table holds,
        // or the comparison fails.
        QCOMPARE(QByteArray::fromStdString(Md5::hex(result.data(), result.size())), digest);
    }

    void everyLengthAroundTheBlockEdgesAgreesWithQt()
    {
        QByteArray text;
        // MD5 pads to 64-byte blocks and reserves 8 bytes for the length, so lengths such as 55,
        // 56, 63, 64, 119 and 120 take different padding paths. Going up to 200 crosses three
        // block edges.
        for (int length = 0; length <= 200; ++length) {
            // At this point text holds exactly length bytes, because the character is appended
            // only after the check. The first pass therefore hashes an empty array.
            const Md5::Digest result = Md5::digest(text.constData(), size_t(text.size()));
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(result.data()), 16),
                     QCryptographicHash::hash(text, QCryptographicHash::Md5));
            // '!' + length % 90 stays within 33..122, which is printable ASCII. The bytes also
            // vary from position to position, so a misordered byte within a word would change the
            // digest.
            text += char('!' + length % 90);
        }
    }

    void shortDigestIsTheMiddleEightBytes()
    {
        // shortDigest is hex characters 8 to 23 of the full digest. For "" the full
        // d41d8cd98f00b204e9800998ecf8427e yields 8f00b204e9800998.
        QCOMPARE(QByteArray::fromStdString(Md5::shortDigest("")), QByteArray("8f00b204e9800998"));
        QCOMPARE(QByteArray::fromStdString(Md5::shortDigest("abc")), QByteArray("3cd24fb0d6963f7d"));
    }
};

TESSRA_TEST(Md5Test)
#include "Md5Test.moc"
