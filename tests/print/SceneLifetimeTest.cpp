#include "ExportFileScene.h"
#include "PrintScene.h"
#include "SceneLifetime.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QFont>
#include <QGraphicsScene>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

// Output scenes come and go on several worker threads at once while the
// GUI thread keeps its own; the application's list of scenes must survive.
class SceneLifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void scenesMadeOnManyThreadsAtOnceLeaveTheGuiSceneFollowingTheFont()
    {
        QGraphicsScene guiScene;
        std::vector<std::unique_ptr<QThread>> workers;
        for (int w = 0; w < 8; ++w) {
            workers.emplace_back(QThread::create([w] {
                for (int i = 0; i < 400; ++i) {
                    if ((i + w) % 2)
                        SceneLifetime::destroy(SceneLifetime::create<PrintScene>());
                    else
                        SceneLifetime::Owner<ExportFileScene> scene(SceneLifetime::create<ExportFileScene>());
                }
            }));
            workers.back()->start();
        }
        for (const auto &worker : workers)
            QVERIFY(worker->wait(60000));

        // A font change reaches every scene the application still lists.
        QFont font = QApplication::font();
        font.setPointSize(font.pointSize() + 7);
        QApplication::setFont(font);
        QCOMPARE(guiScene.font().pointSize(), font.pointSize());
    }
};

TESSRA_TEST(SceneLifetimeTest)
#include "SceneLifetimeTest.moc"
