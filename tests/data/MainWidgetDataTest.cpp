/*
 * Loads a data file through DatabaseManager and checks that the main window's record actions turn
 * on and move through its records. A TextItem on the current scene shows the record: entry 0 keeps
 * its own text, and entries 1 and 2 take fields "1" and "3" from the loaded file. The load is
 * asynchronous, so the test waits for loadDatabaseFinishedSignal before checking. The current
 * scene is cleared at the end, before the local scene goes away.
 */
#include "DataController.h"
#include "DataFiles.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "MainWidget.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "TestRegistry.h"
#include "TextItem.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// The main window's side of a data source: a finished load fills the label
// and enables the record buttons, which then move through the records.
class MainWidgetDataTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DataFiles::folder().isEmpty()); }

    void finishedLoadFillsTheLabel()
    {
        MainWidget window;
        // The record actions start disabled while no source is loaded.
        QCOMPARE(window.actionState(MainWidget::recordActionsId), QVariant(false));
        GraphicsScene scene;
        scene.createPaperItem(PaperProperty());
        GraphicsScene::setCurrentScene(&scene);
        auto *item = new TextItem(scene.getPaperItem());
        item->setItemtype(5);
        item->setProperty("textlist", QStringList{"no.", "", ""});
        item->setProperty("datasourcelist", QVariant::fromValue(QList<int>{0, 1, 1}));
        item->setProperty("currentdatalist", QStringList{"", "1", "3"});

        const QString key = scene.getDataFileKey();
        QSignalSpy finished(DatabaseManager::instance(), &DatabaseManager::loadDatabaseFinishedSignal);
        // 0 only means the load has started, so the test waits up to 20 s for its finished signal.
        QCOMPARE(DatabaseManager::instance()->loadDbFileSlot(key, DataFiles::path("table.xls")), 0);
        QVERIFY(finished.wait(20000));
        QCOMPARE(window.actionState(MainWidget::recordActionsId), QVariant(true));
        // After the load, record 1 is current, and the item reads {"no.", "1", "r1c3"}.
        QCOMPARE(DataController::instance()->getCurrentIndex(key), 1);
        QCOMPARE(item->property("textlist").toStringList(), (QStringList{"no.", "1", "r1c3"}));

        // The file holds 19 999 records, so the last one gives "19999" and "r19999c3".
        window.lastRecord();
        QCOMPARE(item->property("textlist").toStringList(), (QStringList{"no.", "19999", "r19999c3"}));
        window.previousRecord();
        QCOMPARE(item->property("textlist").toStringList().at(2), QString("r19998c3"));
        window.nextRecord();
        // From 19998, the first next reaches 19999 and the second stays there: the index does not
        // pass the last record.
        window.nextRecord();
        QCOMPARE(DataController::instance()->getCurrentIndex(key), 19999);
        window.firstRecord();
        QCOMPARE(item->property("textlist").toStringList().at(1), QString("1"));
        GraphicsScene::setCurrentScene(nullptr);
    }
};
TESSRA_TEST(MainWidgetDataTest)

#include "MainWidgetDataTest.moc"
