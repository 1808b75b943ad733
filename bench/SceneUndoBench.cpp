// Timing and memory of the design scene's press filter and undo history:
//   build/bin/scene_undo_bench [--items N] [--rounds N]
// With N items on the label: the application-wide press filter per press, the
// undo and redo of a 200-item paste, and the resident memory after 10 000 move
// steps and 1 000 cut/undo cycles of a picture item.
#include "AppWindows.h"
#include "CreatePasteItemUndoCommand.h"
#include "CutDeleteItemUndoCommand.h"
#include "EllipseItem.h"
#include "EllipseItemProperty.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"
#include "ImageItem.h"
#include "ImageItemProperty.h"
#include "MainWidget.h"
#include "MoveItemsUndoCommand.h"
#include "PaperItem.h"
#include "StackingOrder.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QUndoStack>
#include <cstdio>
#include <unistd.h>

namespace {

// Returns the value after the named option, or the fallback when the option is absent or last; a
// non-numeric value gives 0.
int argument(const QStringList &arguments, const QString &name, int fallback)
{
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

// The second field of /proc/self/statm is the resident page count, so 25600 pages of 4096 bytes
// give 100 MB; returns 0 where the file cannot be read.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Lays items out 40 to a row, 3 pixels apart: item 41 sits at (8, 8); z values run 1, 2, 3 and so
// on in creation order.
EllipseItem *addEllipse(PaperItem *paper, int i)
{
    EllipseItemProperty property;
    property.l = 5 + (i % 40) * 3;
    property.t = 5 + (i / 40) * 3;
    property.w = 10;
    property.h = 10;
    property.zvalue = i + 1;
    auto *item = new EllipseItem(paper);
    item->initProperty(property);
    return item;
}

// A plain 400 x 300 PNG in base64, the form the image record takes.
QByteArray pictureBase64()
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toBase64();
}

} // namespace

int main(int argc, char **argv)
{
    // Keeps a platform the user set and falls back to offscreen otherwise.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int itemCount = argument(arguments, QStringLiteral("--items"), 1000);
    const int rounds = argument(arguments, QStringLiteral("--rounds"), 200);

    MainWidget mainWidget;
    // The main window is registered before the label tab is created and cleared again before
    // mainWidget is destroyed.
    AppWindows::setMainWindow(&mainWidget);
    PaperProperty paper;
    paper.w = 100;
    paper.h = 80;
    GraphicsView *view = mainWidget.createLabelTab(paper);
    // Makes the view a top-level window of its own, so it shows without the main widget.
    view->setWindowFlag(Qt::Window);
    view->resize(900, 700);
    view->show();
    auto *scene = static_cast<GraphicsScene *>(view->scene());
    PaperItem *label = scene->getPaperItem();
    for (int i = 0; i < itemCount; ++i)
        addEllipse(label, i);

    // The filter sees every press of the program; each walks the scene once.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The same press event is fed to the filter each round, and the report divides the total by
    // the rounds for a mean in microseconds.
    QObject *filter = scene;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i)
        filter->eventFilter(view->viewport(), &press);
    std::printf("press filter, %d items: %.1f us per press\n", itemCount,
                clock.nsecsElapsed() / 1000.0 / rounds);

    QList<QGraphicsItem *> pasted;
    QList<int> zValues;
    // The pasted items continue the z sequence, itemCount + 1 upward, and zValues records the same
    // numbers for the command.
    for (int i = 0; i < 200; ++i) {
        pasted << addEllipse(label, itemCount + i);
        zValues << itemCount + i + 1;
    }
    QUndoStack *stack = scene->undoStack();
    // QUndoStack::push runs the command's redo at once, with the items already on the label.
    stack->push(new CreatePasteItemUndoCommand(pasted, zValues));
    // One undo and redo cycle per 20 rounds, at least one: the default of 200 rounds gives 10
    // cycles.
    const int cycles = std::max(1, rounds / 20);
    clock.restart();
    for (int i = 0; i < cycles; ++i) {
        stack->undo();
        stack->redo();
    }
    std::printf("200-item paste over %d items: %.2f ms per undo and redo\n", itemCount,
                clock.nsecsElapsed() / 1e6 / cycles);

    ImageItemProperty record;
    record.l = 20;
    record.t = 20;
    record.w = 60;
    record.h = 45;
    record.base64 = pictureBase64();
    // One above the number of child items, so the picture is placed over everything else.
    record.zvalue = label->getAllChildItems().size() + 1;
    auto *picture = new ImageItem(label);
    picture->initProperty(record);

    const double startMemory = residentMegabytes();
    // Moves alternate +1 and -1 pixels, so the picture ends where it started; each step pushes its
    // before and after geometry, growing the history.
    for (int i = 0; i < 10000; ++i) {
        const QList<QGraphicsItem *> moved{picture};
        const QList<QRectF> before = GraphicsScene::getItemsGeometry(moved);
        picture->moveBy(i % 2 ? -1 : 1, 0);
        stack->push(new MoveItemsUndoCommand(moved, before, GraphicsScene::getItemsGeometry(moved)));
    }
    const double afterMoves = residentMegabytes();
    for (int i = 0; i < 1000; ++i) {
        // The z value is read before takeOut and renumber so the cut command can restore the
        // picture's place.
        const int z = int(picture->zValue());
        StackingOrder::takeOut(picture);
        StackingOrder::renumber(label);
        stack->push(new CutDeleteItemUndoCommand({picture}, {z}));
        // The push runs the cut and the undo puts the picture back; the next push drops the undone
        // command, so these cycles do not lengthen the stack.
        stack->undo();
    }
    const double afterCuts = residentMegabytes();
    std::printf("resident memory: %.1f MB at start, %.1f MB after 10000 moves (%d steps), %.1f MB after 1000 "
                "cut/undo cycles\n",
                startMemory, afterMoves, stack->count(), afterCuts);
    // Clears the global pointer while mainWidget still exists.
    AppWindows::setMainWindow(nullptr);
    return 0;
}
