#include "TestRegistry.h"
#include "XlsxSharedStrings.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

const QString kPart = QStringLiteral("xl/sharedStrings.xml");
constexpr qint64 kByteLimit = 64 * 1024 * 1024;

// A package holding only a strings part of `count` strings "s0", "s1", ...;
// from `damagedAt` on the part's XML breaks off inside a string.
QString writeStrings(const QTemporaryDir &folder, int count, int damagedAt = -1)
{
    const QString path = folder.filePath(QStringLiteral("strings-%1-%2.xlsx").arg(count).arg(damagedAt));
    QByteArray xml = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (int i = 0; i < count; ++i) {
        if (i == damagedAt) {
            xml += "<si><t>broken";
            break;
        }
        xml += "<si><t>s" + QByteArray::number(i) + "</t></si>";
    }
    if (damagedAt < 0)
        xml += "</sst>";
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return QString();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(kPart)) || file.write(xml) != xml.size())
        return QString();
    file.close();
    zip.close();
    return path;
}

} // namespace

// The strings part is read on a thread of its own, ahead of the sheet but
// never far: what the cells ask for comes back in order, damage shows only
// where a string asked for lies past it, and a reader dropped mid-part ends.
class XlsxSharedStringsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void stringsComeBackAndTheReadingStaysNearTheAsking()
    {
        const QString path = writeStrings(m_folder, 50000);
        QVERIFY(!path.isEmpty());
        XlsxSharedStrings strings;
        QVERIFY(strings.open(path, kPart, kByteLimit));
        QString text;
        for (int i : {0, 1, 7, 3, 2000, 1999}) {
            QVERIFY(strings.at(i, &text));
            QCOMPARE(text, QStringLiteral("s%1").arg(i));
        }
        QTest::qWait(200);
        // A stretch of a few thousand strings ahead, not the 50 000 of the part.
        QVERIFY2(strings.readCount() <= 2001 + 4096 + 256, qPrintable(QString::number(strings.readCount())));
        QVERIFY(strings.at(49999, &text));
        QCOMPARE(text, QStringLiteral("s49999"));
        QVERIFY(!strings.at(50000, &text));
        QVERIFY(!strings.hasError());
    }

    void damageShowsOnlyPastWhatWasAskedFor()
    {
        const QString path = writeStrings(m_folder, 20000, 6000);
        XlsxSharedStrings strings;
        QVERIFY(strings.open(path, kPart, kByteLimit));
        QString text;
        QVERIFY(strings.at(5999, &text));
        QCOMPARE(text, QStringLiteral("s5999"));
        QTest::qWait(100);
        QVERIFY(!strings.hasError());
        QVERIFY(!strings.at(6000, &text));
        QVERIFY(strings.hasError());
        QVERIFY2(strings.error().startsWith(kPart), qPrintable(strings.error()));
    }

    void finishingMeetsDamageAnywhere()
    {
        const QString path = writeStrings(m_folder, 20000, 15000);
        XlsxSharedStrings strings;
        QVERIFY(strings.open(path, kPart, kByteLimit));
        QString text;
        QVERIFY(strings.at(0, &text));
        strings.finish();
        QVERIFY(strings.hasError());
        QCOMPARE(strings.readCount(), 15000);
    }

    void aReaderDroppedMidPartEndsAndOpensAnew()
    {
        const QString path = writeStrings(m_folder, 50000);
        auto strings = std::make_unique<XlsxSharedStrings>();
        QVERIFY(strings->open(path, kPart, kByteLimit));
        QString text;
        QVERIFY(strings->at(10, &text));
        QVERIFY(strings->open(path, kPart, kByteLimit));
        QVERIFY(strings->at(20, &text));
        QCOMPARE(text, QStringLiteral("s20"));
        strings.reset();
        QVERIFY(!XlsxSharedStrings().at(0, &text));
    }
};

TESSRA_TEST(XlsxSharedStringsTest)
#include "XlsxSharedStringsTest.moc"
