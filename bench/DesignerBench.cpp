// How long the designer's window stays busy with a large selection, in the
// real main window with its property panel:
//   build/bin/designer_bench [--items N[,N...]]   (250,1000,2000 unless given)
// For each size: a label of N items (texts, rectangles, ellipses and lines in
// turn), then select-all (Ctrl+A), an arrow-key move of everything by 1 mm
// and its undo, each timed from the action until the event loop is free again.
#include "AppWindows.h"
#include "GraphicsScene.h"
#include "MainWidget.h"
#include "MixedLabelItems.h"
#include "PaperItem.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QUndoStack>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

QList<int> sizesFrom(const QStringList &arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--items"));
    const QString given = at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QStringLiteral("250,1000,2000");
    QList<int> sizes;
    for (const QString &part : given.split(QLatin1Char(',')))
        if (part.toInt() > 0)
            sizes.append(part.toInt());
    return sizes;
}

// Fifty items a row, 7 mm apart.
MixedItemBox boxOf(int i)
{
    return MixedItemBox{4.0 + (i % 50) * 7, 4.0 + (i / 50) * 7, 6, 5, i + 1};
}

// From the action until every event it left behind has been handled.
double busyMs(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

void pressKey(GraphicsScene *scene, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &press);
}

// Whether every item stands where it stood, within a hundredth of a pixel.
bool sameGeometry(const QList<QRectF> &a, const QList<QRectF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::fabs(a.at(i).x() - b.at(i).x()) > 0.01 || std::fabs(a.at(i).y() - b.at(i).y()) > 0.01)
            return false;
    return true;
}

void runSize(MainWidget &main, int count)
{
    PaperProperty paper;
    paper.w = 400;
    paper.h = 400;
    main.newLabelToolButtonClickedSlot(paper);
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *label = scene ? scene->getPaperItem() : nullptr;
    if (!label) {
        std::printf("%d items: no label tab\n", count);
        return;
    }
    for (int i = 0; i < count; ++i)
        addMixedItem(label, i, boxOf(i), 6);
    QCoreApplication::processEvents();

    const QList<QGraphicsItem *> items = label->getAllChildItems();
    const QList<QRectF> start = GraphicsScene::getItemsGeometry(items);
    const double selectAll = busyMs([&] { main.action_allselect_triggered(); });
    std::printf("%5d items: select-all %9.1f ms (%d selected)", count, selectAll, int(scene->selectedItems().size()));
    std::fflush(stdout);
    const double move = busyMs([&] { pressKey(scene, Qt::Key_Right); });
    const bool movedAll = !sameGeometry(start, GraphicsScene::getItemsGeometry(items));
    std::printf(", move all by 1 mm %8.1f ms%s", move, movedAll ? "" : " (nothing moved)");
    std::fflush(stdout);
    const double undo = busyMs([&] { main.action_undo_triggered(); });
    const bool restored = sameGeometry(start, GraphicsScene::getItemsGeometry(items));
    std::printf(", undo %8.1f ms%s\n", undo, restored ? "" : " (not restored)");
    std::fflush(stdout);
    scene->clearSelection();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    MainWidget main;
    AppWindows::setMainWindow(&main);
    main.resize(1400, 900);
    main.show();
    QCoreApplication::processEvents();
    for (int count : sizesFrom(app.arguments()))
        runSize(main, count);
    AppWindows::setMainWindow(nullptr);
    return 0;
}
