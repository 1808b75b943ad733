/*
 * Tests the record cursor of DataController against a registry seeded with three columns of ten
 * values each. init builds a fresh scene with a paper, makes it the current scene, seeds the
 * registry and sets the index to 0. cleanup undoes this in reverse order and destroys the registry
 * singleton, so each test starts from the same state. The tests move the cursor, then check the
 * index and the text lists of bound TextItems on the paper.
 */
#include "DataController.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "GroupItem.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "TestRegistry.h"
#include "TextItem.h"

#include <QTest>
#include <memory>

namespace {

const QString id = QStringLiteral("records");

// Numbering starts at 1 to match record indexes, so values("a", 3) gives a-1, a-2, a-3, and record
// n of column "1" reads a-n.
QStringList values(const QString &column, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(QString("%1-%2").arg(column).arg(i));
    return list;
}

} // namespace

// The current record: its moves, its clamping and the refresh of the items.
class DataControllerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GraphicsScene> m_scene;
    DataController *controller() const { return DataController::instance(); }

    // The three lists run in parallel by position. A kind of 1 takes that text from the column
    // named by the key at the same position. A kind of 0 leaves the text as it is, as
    // refreshReachesGroupedItems expects of "fixed".
    TextItem *boundText(QGraphicsItem *parent, const QStringList &texts, const QList<int> &kinds,
                        const QStringList &keys)
    {
        auto *item = new TextItem(parent);
        item->setItemtype(5);
        item->setProperty("textlist", texts);
        item->setProperty("datasourcelist", QVariant::fromValue(kinds));
        item->setProperty("currentdatalist", keys);
        return item;
    }

private slots:
    void init()
    {
        m_scene = std::make_unique<GraphicsScene>();
        m_scene->createPaperItem(PaperProperty());
        GraphicsScene::setCurrentScene(m_scene.get());
        DatabaseManager::instance()->setMapColumnData(
            id, {{"1", values("a", 10)}, {"2", values("b", 10)}, {"3", values("c", 10)}});
        // Index 0 stands for no record selected, and currentTextNeedsARecord expects empty text
        // there.
        controller()->setCurrentIndex(id, 0);
    }

    void cleanup()
    {
        // The current scene is cleared before the scene is destroyed, so no destroyed scene stays
        // current between tests.
        GraphicsScene::setCurrentScene(nullptr);
        m_scene.reset();
        // A fresh registry is needed because the next init seeds the same id again.
        DatabaseManager::destroyInstance();
    }

    void currentTextNeedsARecord()
    {
        QCOMPARE(controller()->getCurrentText(id, "2"), QString());
        // There are only 10 records, so 12 is expected to be clamped: the text reads b-10 and the
        // index reads back as 10. Key "9" names no column and gives empty text.
        controller()->setCurrentIndex(id, 12); // from a longer earlier file
        QCOMPARE(DataController::currentText(id, "2"), QString("b-10"));
        QCOMPARE(controller()->getCurrentIndex(id), 10);
        QCOMPARE(controller()->getCurrentText(id, "9"), QString());
    }

    // Moves clamp to 1..10. From 0, previous lands on 1 rather than staying at 0.
    void moves_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("expected");
        QTest::newRow("next at the end") << 10 << "next" << 10;
        QTest::newRow("next") << 3 << "next" << 4;
        QTest::newRow("previous at the start") << 1 << "previous" << 1;
        QTest::newRow("previous without a record") << 0 << "previous" << 1;
        QTest::newRow("last") << 2 << "last" << 10;
        QTest::newRow("first") << 7 << "first" << 1;
    }

    void moves()
    {
        QFETCH(int, start);
        QFETCH(QString, move);
        QFETCH(int, expected);
        controller()->setCurrentIndex(id, start);
        if (move == "next")
            controller()->nextRecord(id);
        else if (move == "previous")
            controller()->previousRecord(id);
        else if (move == "last")
            controller()->lastRecord(id);
        else
            controller()->firstRecord(id);
        QCOMPARE(controller()->getCurrentIndex(id), expected);
    }

    void movesWithoutColumnsDoNothing()
    {
        // This id has no column data, so the move must leave the stored index of 4 untouched.
        controller()->setCurrentIndex("none", 4);
        controller()->nextRecord("none");
        QCOMPARE(controller()->getCurrentIndex("none"), 4);
    }

    void refreshReachesGroupedItems()
    {
        PaperItem *paper = m_scene->getPaperItem();
        // With kinds 0,1,1 and keys "",2,9, the first record gives "fixed" unchanged, b-1 from
        // column 2, and empty text for the missing column 9.
        TextItem *direct = boundText(paper, {"fixed", "old", "old"}, {0, 1, 1}, {"", "2", "9"});
        // The group has item type 11, and the refresh is expected to reach the text items inside
        // it.
        auto *group = new GroupItem(paper);
        group->setItemtype(11);
        TextItem *grouped = boundText(group, {"old"}, {1}, {"1"});
        controller()->firstRecord(id);
        QCOMPARE(direct->property("textlist").toStringList(), (QStringList{"fixed", "b-1", ""}));
        QCOMPARE(grouped->property("textlist").toStringList(), QStringList{"a-1"});
        controller()->lastRecord(id);
        QCOMPARE(grouped->property("textlist").toStringList(), QStringList{"a-10"});
    }

    void shorterListsAreNotOverrun()
    {
        PaperItem *paper = m_scene->getPaperItem();
        // The texts list has one entry but three keys. Only that entry is updated, to a-1 at
        // record 1, and the list is not grown.
        TextItem *shortTexts = boundText(paper, {"old"}, {1, 1, 1}, {"1", "2", "3"});
        // Only one key is given here, so only the first text becomes c-1, and "y" and "z" are
        // kept.
        TextItem *shortKeys = boundText(paper, {"x", "y", "z"}, {1, 1, 1}, {"3"});
        controller()->nextRecord(id);
        QCOMPARE(shortTexts->property("textlist").toStringList(), QStringList{"a-1"});
        QCOMPARE(shortKeys->property("textlist").toStringList(), (QStringList{"c-1", "y", "z"}));
    }

    void otherItemKindsStayUnchanged()
    {
        PaperItem *paper = m_scene->getPaperItem();
        TextItem *table = boundText(paper, {"cell"}, {1}, {"1"});
        // Although this item is bound like the others, type 12 must not be refreshed.
        table->setItemtype(12);
        controller()->firstRecord(id);
        QCOMPARE(table->property("textlist").toStringList(), QStringList{"cell"});
    }
};
TESSRA_TEST(DataControllerTest)

#include "DataControllerTest.moc"
