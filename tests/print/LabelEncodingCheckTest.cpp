#include "ExportLabelFixture.h"
#include "LabelEncodingCheck.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "SceneLifetime.h"
#include "TestRegistry.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>
#include <mutex>

namespace {

using namespace ExportLabelFixture;

const int kLabels = 100;

// The fixture's label of codes (a Code 128 on column 1, QR codes on column 2
// and on a serial) on a job scene of its own, as the checking threads get it.
LabelEncodingCheck::CheckLabel makeCodeLabel()
{
    std::shared_ptr<PrintScene> scene(SceneLifetime::create<PrintScene>(), SceneLifetime::Deleter());
    PaperProperty paper;
    paper.w = 40;
    paper.h = 30;
    paper.dpi = kDpi;
    paper.fontdpi = kDpi;
    scene->setPaper(paper);
    addCodes(scene->getPaperItem());
    PrintRender::copySerialTexts(scene->getPaperItem());
    return {scene, scene->getPaperItem()};
}

// kLabels records; Code 128 cannot take the Chinese of the given ones.
QMap<QString, QStringList> columnsRefusing(const QList<int> &records)
{
    QStringList codes;
    QStringList names;
    for (int i = 0; i < kLabels; ++i) {
        codes.append(records.contains(i) ? QStringLiteral("C\u4e2d%1").arg(i) : QStringLiteral("C%1").arg(i));
        names.append(QStringLiteral("Q%1").arg(i));
    }
    return {{QStringLiteral("1"), codes}, {QStringLiteral("2"), names}};
}

} // namespace

// Before a job sends anything its codes are checked, the labels cut into
// slices checked on several threads at once: the answer is the first refusal
// in label order whatever slice finds it first, as one thread finds it.
class LabelEncodingCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void slicesNameTheFirstRefusalInLabelOrder_data()
    {
        QTest::addColumn<QList<int>>("refused");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QList<int>{} << QString();
        QTest::newRow("early and late") << QList<int>{81, 37} << QStringLiteral("Record 38, item 1 (");
        QTest::newRow("first label") << QList<int>{0, 99} << QStringLiteral("Record 1, item 1 (");
        QTest::newRow("last label only") << QList<int>{99} << QStringLiteral("Record 100, item 1 (");
    }
    void slicesNameTheFirstRefusalInLabelOrder()
    {
        QFETCH(QList<int>, refused);
        QFETCH(QString, expected);
        const QMap<QString, QStringList> columns = columnsRefusing(refused);
        const auto recordOf = [](int label) { return label - 1; };
        const LabelEncodingCheck::CheckLabel own = makeCodeLabel();
        const QString alone = LabelEncodingCheck::firstRefusal(own.paper, columns, recordOf, kLabels, true);
        QCOMPARE(alone.isEmpty(), expected.isEmpty());
        QVERIFY2(alone.startsWith(expected), qPrintable(alone));
        for (int workers : {2, 3, 8, kLabels, 2 * kLabels}) {
            std::mutex madeOnLock;
            QSet<QThread *> madeOn;
            const auto makeLabel = [&] {
                std::lock_guard<std::mutex> lock(madeOnLock);
                madeOn.insert(QThread::currentThread());
                return makeCodeLabel();
            };
            const QString sliced =
                LabelEncodingCheck::firstRefusal(own.paper, makeLabel, columns, recordOf, kLabels, true, workers);
            QVERIFY2(sliced == alone, qPrintable(QStringLiteral("%1 workers: %2").arg(workers).arg(sliced)));
            // Every other slice had a thread and a label of its own.
            QCOMPARE(madeOn.size(), std::min(workers, kLabels) - 1);
            QVERIFY(!madeOn.contains(QThread::currentThread()));
        }
        // Threads that cannot make a label leave their slices to the caller.
        const auto noLabel = [] { return LabelEncodingCheck::CheckLabel(); };
        QCOMPARE(LabelEncodingCheck::firstRefusal(own.paper, noLabel, columns, recordOf, kLabels, true, 8), alone);
    }
};

TESSRA_TEST(LabelEncodingCheckTest)
#include "LabelEncodingCheckTest.moc"
