#include "DataFiles.h"
#include "DatabaseManager.h"
#include "ExcelParser.h"
#include "TestRegistry.h"
#include "TxtParser.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

std::atomic<int> callbacks{0};
std::atomic<int> lateCallbacks{0};
// Serial of the last parser deleted: none may call back after its deletion.
std::atomic<quint64> deletedUpTo{0};

void countCallback(Parser *parser, const QString &)
{
    ++callbacks;
    if (parser->serial() <= deletedUpTo)
        ++lateCallbacks;
}

const char *const tableFiles[] = {"table.txt", "table.xlsx", "table.xls"};

// Text and .xlsx in turn, .xls every twentieth round: its library opens a
// whole workbook in one call, which a deletion can only wait for.
int fileTypeOf(int round)
{
    if (round % 20 == 19)
        return Parser::XlsFile;
    return round % 2 == 0 ? Parser::TextFile : Parser::XlsxFile;
}

// Spread over a read's length: from at once to past the end of a text read,
// well into an .xlsx one.
int delayOf(int round)
{
    return (round * 37) % 200;
}

} // namespace

// Parsers deleted while their worker reads: the deletion waits, nothing crashes
// and no finish arrives from a parser that is gone.
class ParserLifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DataFiles::folder().isEmpty()); }

    void parsersDeletedMidRead()
    {
        for (int round = 0; round < 100; ++round) {
            const int type = fileTypeOf(round);
            std::unique_ptr<Parser> parser;
            if (type == Parser::TextFile)
                parser = std::make_unique<TxtParser>();
            else
                parser = std::make_unique<ExcelParser>();
            parser->setFileType(type);
            parser->setPath(DataFiles::path(tableFiles[type - 1]));
            parser->setCallback(&countCallback);
            QCOMPARE(parser->loadDBFile(0), 0);
            QThread::usleep(static_cast<unsigned long>(delayOf(round)) * 1000);
            const quint64 serial = parser->serial();
            parser.reset();
            deletedUpTo = serial;
        }
        QCOMPARE(lateCallbacks.load(), 0);
        qInfo("%d of 100 reads ended before their parser was deleted", callbacks.load());
        QVERIFY(DataFiles::workingCopies().isEmpty());
    }

    void registryRemovalsSendNothing()
    {
        DatabaseManager *registry = DatabaseManager::instance();
        QSignalSpy finished(registry, &DatabaseManager::loadDatabaseFinishedSignal);
        for (int round = 0; round < 30; ++round) {
            const int type = fileTypeOf(round);
            QCOMPARE(registry->loadDbFileSlot("doomed", DataFiles::path(tableFiles[type - 1])), 0);
            QThread::usleep(static_cast<unsigned long>(delayOf(round)) * 1000);
            // By turns removed, deleted with the data, or replaced by a parser of another type.
            if (round % 3 == 0)
                registry->removeParser("doomed");
            else if (round % 3 == 1)
                registry->deleteData("doomed", QString(), false);
            else
                registry->loadDbFileSlot("doomed", DataFiles::write("tiny.txt", "a\n1\n"));
            registry->removeParser("doomed");
        }
        QTest::qWait(300);
        QCOMPARE(finished.count(), 0);
        DatabaseManager::destroyInstance();
        QVERIFY(DataFiles::workingCopies().isEmpty());
    }

    void registryEndsWhileReading()
    {
        for (int round = 0; round < 10; ++round) {
            DatabaseManager *registry = DatabaseManager::instance();
            registry->loadDbFileSlot("a", DataFiles::path("table.xlsx"));
            registry->loadDbFileSlot("b", DataFiles::path("table.txt"));
            QThread::usleep(static_cast<unsigned long>(round) * 20000);
            DatabaseManager::destroyInstance();
            QTest::qWait(1);
        }
        QVERIFY(DataFiles::workingCopies().isEmpty());
    }
};
TESSRA_TEST(ParserLifetimeTest)

#include "ParserLifetimeTest.moc"
