/*
 * Tests how hostile label text is handled. DocumentCheck must sort text into readable, malformed
 * or refused, and parse and parseEitherForm must succeed exactly when the verdict is readable.
 * Each hostile or huge case then runs the probe executable in its own process, under an
 * address-space cap and a time bound. runProbe turns a timeout, a crash or missing output into a
 * failure text, and the test compares only the keys listed as expected against the probe's JSON
 * report.
 */
#include "DocumentCheck.h"
#include "DocumentFile.h"
#include "TestRegistry.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds run slower, so the bound grows from 60 s to 480 s.
constexpr int kSlowdown = 8;
#else
constexpr int kSlowdown = 1;
#endif
// A guard, not a benchmark: each case takes a few seconds at most.
constexpr int kSecondsBound = 60 * kSlowdown;
// Address space the probe may take beyond what its window needs.
constexpr int kAddressSpaceMiB = 512;

// Both the entity document and the many-attributes document, when opened, are expected to show
// exactly this one message.
const QString kDamagedMessage = QStringLiteral("File does not exist or path error!");

// "answered" is set only when stdout parsed to a non-empty JSON object; otherwise "failure" says
// why.
struct ProbeRun
{
    bool answered = false;
    QString failure;
    QJsonObject report;
};

ProbeRun runProbe(const QString &name)
{
    ProbeRun run;
    // The temporary folder is removed when the function returns, by which point the probe has
    // already ended.
    QTemporaryDir folder;
    QProcess probe;
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    // No scale argument is passed, so the probe runs every case at a scale of 1.
    probe.start(TESSRA_BIN_DIR "/document_hostile_probe",
                {name, folder.path(), QString::number(kAddressSpaceMiB)});
    if (!probe.waitForFinished(kSecondsBound * 1000)) {
        // Killing the probe and waiting for it keeps a runaway probe from outliving the test.
        probe.kill();
        probe.waitForFinished();
        run.failure = QStringLiteral("no answer within %1 s").arg(kSecondsBound);
        return run;
    }
    // A crash, such as an allocation past the cap, or any non-zero exit, reports the last 2000
    // bytes of stderr.
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        run.failure = QStringLiteral("ended abnormally (%1): %2")
                          .arg(probe.exitCode())
                          .arg(QString::fromLocal8Bit(probe.readAllStandardError().right(2000)));
        return run;
    }
    // Output that is not a JSON object becomes an empty object, which counts as "no report".
    run.report = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    run.answered = !run.report.isEmpty();
    if (!run.answered)
        run.failure = QStringLiteral("no report");
    return run;
}

QByteArray label(const QByteArray &objects, const QByteArray &prologue = QByteArray())
{
    // Unlike the probe's documents, this label has no XML declaration unless the prologue supplies
    // one, and it has no shared fields.
    return prologue + "<Tessra version='3.2.5' source='pc'><paper w='40' h='30'><labelobjects>" + objects +
           "</labelobjects></paper></Tessra>";
}

// A rectangle of that many attributes, its item type included.
QByteArray rectangleWith(int attributes)
{
    QByteArray element = "<drawobj itemtype='2'";
    // The loop starts at 1 because itemtype is counted as well; rectangleWith(3) gives itemtype,
    // a1 and a2.
    for (int i = 1; i < attributes; ++i)
        element += " a" + QByteArray::number(i) + "='1'";
    return label(element + "/>");
}

} // namespace

class HostileDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void theCheckJudgesTheTextAlone_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("verdict");
        const int readable = int(DocumentCheck::Verdict::Readable);
        const int malformed = int(DocumentCheck::Verdict::Malformed);
        const int refused = int(DocumentCheck::Verdict::Refused);
        QTest::newRow("a label") << label("<drawobj itemtype='2' l='1' t='1' w='5' h='5'/>") << readable;
        QTest::newRow("declaration and comment")
            << label("<!-- a <drawobj> in a comment -->",
                     "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>")
            << readable;
        QTest::newRow("a type declaration without entities")
            << label("", "<!DOCTYPE Tessra [<!ELEMENT Tessra ANY><!-- no <!ENTITY here -->]>") << readable;
        QTest::newRow("a declared entity")
            << label("<drawobj itemtype='5'><textlist><text value='&e;'/></textlist></drawobj>",
                     "<!DOCTYPE Tessra [<!ENTITY e \"expanded\">]>")
            << refused;
        QTest::newRow("a parameter entity")
            << label("", "<!DOCTYPE Tessra [<!ENTITY % p \"x\">]>") << refused;
        QTest::newRow("an external entity")
            << label("", "<!DOCTYPE Tessra [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") << refused;
        // An entity that is used but never declared counts as malformed, not refused.
        QTest::newRow("an undeclared entity") << label("<drawobj itemtype='2' l='&x;'/>") << malformed;
        QTest::newRow("attributes at the bound") << rectangleWith(DocumentCheck::kMaxAttributes) << readable;
        QTest::newRow("one attribute past the bound")
            << rectangleWith(DocumentCheck::kMaxAttributes + 1) << refused;
        // "=" and ">" inside values are text, not markup.
        QTest::newRow("values holding = and >")
            << label("<drawobj itemtype='5'><textlist><text value='" + QByteArray(1000, '=') +
                     "&gt;a>b' "
                     "promptname=\"x='y'\"/></textlist></drawobj><![CDATA[<a b='1' c='2'>]]>")
            << readable;
        // Cutting the text to 60 characters ends it inside the drawobj tag.
        QTest::newRow("text that stops midway") << label("<drawobj itemtype='2'").left(60) << malformed;
        QTest::newRow("two roots") << label("") + "<Tessra/>" << malformed;
        // Base64 text is not XML, so the plain-text check calls it malformed.
        QTest::newRow("a stored form") << QByteArray("U2FsdGVkX1+abcdefghijklmnopqrstuv==") << malformed;
        QTest::newRow("nothing") << QByteArray() << malformed;
    }
    void theCheckJudgesTheTextAlone()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, verdict);
        // The QByteArray and QString overloads must give the same verdict.
        QCOMPARE(int(DocumentCheck::check(text)), verdict);
        QCOMPARE(int(DocumentCheck::check(QString::fromUtf8(text))), verdict);
        QDomDocument document;
        QCOMPARE(DocumentCheck::parse(text, document), verdict == int(DocumentCheck::Verdict::Readable));
        // After a failed parse, the document is left null.
        QCOMPARE(document.isNull(), verdict != int(DocumentCheck::Verdict::Readable));
        // A refused plain text is never taken for the stored form.
        QCOMPARE(DocumentFile::parseEitherForm(text, QByteArray("0123456789abcdef"), document),
                 verdict == int(DocumentCheck::Verdict::Readable));
    }

    // Each case in a process of its own, under an address-space bound: an
    // entity expanded or a quadratic step would take gigabytes or minutes.
    void hostileAndHugeDocumentsAreRefusedOrReadInSeconds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("expected");
        const QJsonArray damaged{kDamagedMessage};
        // The report may carry more keys than listed; only the listed ones are compared.
        QTest::newRow("entity, open") << "entity-open" << QJsonObject{{"messages", damaged}, {"tabs", 0}};
        QTest::newRow("entity, template") << "entity-template" << QJsonObject{{"read", false}, {"tabs", 0}};
        QTest::newRow("entity, received product template")
            << "entity-received" << QJsonObject{{"rewritten", 0}, {"tabs", 0}};
        // The preview's paper keeps its defaults and holds no item.
        QTest::newRow("entity, fast print")
            << "entity-fastprint" << QJsonObject{{"loaded", false}, {"printItems", 0}, {"paperWidth", 40}};
        QTest::newRow("200 000 attributes, open")
            << "attributes-open" << QJsonObject{{"messages", damaged}, {"tabs", 0}};
        // A table keeps 200 rows of the 3 000; the huge cell comes back whole.
        QTest::newRow("3 000-row table with a 150 KB cell") << "table"
                                                            << QJsonObject{{"messages", QJsonArray()},
                                                                           {"tabs", 1},
                                                                           {"formRows", 200},
                                                                           {"tableRows", 200},
                                                                           {"hugeCell", 153600}};
        QTest::newRow("12 000 items")
            << "items" << QJsonObject{{"messages", QJsonArray()}, {"tabs", 1}, {"items", 12000}};
    }
    void hostileAndHugeDocumentsAreRefusedOrReadInSeconds()
    {
        QFETCH(QString, name);
        QFETCH(QJsonObject, expected);
        const ProbeRun run = runProbe(name);
        QVERIFY2(run.answered, qPrintable(run.failure));
        const QJsonObject &report = run.report;
        const QByteArray shown = QJsonDocument(report).toJson(QJsonDocument::Compact);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(report.value(it.key()) == it.value(), qPrintable(it.key() + ": " + shown));
        if (!report.value("limited").toBool())
            qInfo("address space not limited here (sanitizer build)");
        // Only the table and items cases save, so the byte check runs only when a report holds
        // "savedBytes".
        if (report.contains("savedBytes"))
            QVERIFY2(report.value("savedBytes").toDouble() > 0, shown.constData());
    }
};

TESSRA_TEST(HostileDocumentTest)

#include "HostileDocumentTest.moc"
