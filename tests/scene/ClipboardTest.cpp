/*
 * Exercises copy, cut, delete and paste between the scene and the system clipboard, through the
 * current scene of the fixture's window and of tabs opened in it. init saves the log settings,
 * points the log at a fresh temporary directory and clears the clipboard, so logText sees only
 * this test's messages and no earlier copy can be pasted; cleanup restores the log settings. The
 * helpers put mime data on the clipboard, read back the scene's own format, and measure a
 * selection's top left relative to the paper. Cases cover step offsets between pastes, pasting at
 * a right click, a change of resolution, nested groups across undo, picture files and rejected
 * data.
 */
#include "EditingSupport.h"
#include "GraphicsView.h"
#include "ImageItem.h"
#include "LabelSnapshot.h"
#include "LineItem.h"
#include "Log.h"
#include "MainWidget.h"
#include "SceneClipboard.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace EditingSupport;

namespace {

void putOnClipboard(QMimeData *data)
{
    // QClipboard takes ownership of the mime data, so the callers allocate it with new and never
    // delete it.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

QByteArray clipboardDocument()
{
    // Reads the serialized document the scene stores under its own mime type, so it can be altered
    // and put back.
    return QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(SceneClipboard::kMimeType));
}

// Positions travel in millimetres with a document's precision.
bool near(const QPointF &actual, const QPointF &expected)
{
    // Values are converted through millimetres and back, so points within 0.001 count as equal
    // rather than needing exact equality.
    return QLineF(actual, expected).length() < 1e-3;
}

// Like QCOMPARE for points, but with a tolerance and both points printed on failure.
#define QCOMPARE_NEAR(actual, expected)                                                                      \
    QVERIFY2(near(actual, expected), qPrintable(QStringLiteral("(%1, %2) instead of (%3, %4)")               \
                                                    .arg((actual).x())                                       \
                                                    .arg((actual).y())                                       \
                                                    .arg((expected).x())                                     \
                                                    .arg((expected).y())))

QPointF topLeftOnPaper(const PaperItem *paper, const QList<QGraphicsItem *> &items)
{
    // Top left of the union of the items' bounds, in the paper's frame.
    return GraphicsScene::getItemsBoundingRect(items).topLeft() - paper->boundingRect().topLeft();
}

} // namespace

// Copy, cut, delete and paste through the system clipboard, with the pasted
// items placed by their own bounds and pasted groups whole across undo.
class ClipboardTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_logDir;
    LogConfig m_savedLog;

    QByteArray logText() const
    {
        QFile file(m_logDir.filePath(QStringLiteral("hxdebug.log")));
        // An empty array when no log file was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init();
    void cleanup();

    void pastesStepAwayFromTheCopy();
    void pasteAfterCutLandsInPlace();
    void menuPasteLandsAtTheRightClickAlsoInAnotherTab();
    void otherResolutionKeepsMillimetres();
    void pastedGroupStaysWholeThroughUndoAndRedo();
    void deleteTakesLockedItemsAndUndoes();
    void pictureFileUrlPastesThatPicture_data();
    void pictureFileUrlPastesThatPicture();
    void otherAddressesPasteNothing();
    void damagedOrForeignDataPastesNothing_data();
    void damagedOrForeignDataPastesNothing();

private:
    // Whichever tab is current, so after openTab these helpers follow the new tab.
    GraphicsScene *scene() const { return GraphicsScene::currentScene(); }
    PaperItem *paper() const { return scene()->getPaperItem(); }
    QUndoStack *stack() const { return scene()->undoStack(); }
    // Another document tab of the same window, made current.
    GraphicsScene *openTab(double dpi)
    {
        // The paper argument sets the new tab's resolution; creating the tab also makes it
        // current.
        GraphicsView *view = m_fixture->mainWidget()->createLabelTab(EditingSupport::paper(dpi));
        return static_cast<GraphicsScene *>(view->scene());
    }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void ClipboardTest::init()
{
    // Saved before the directory changes so that cleanup can restore the exact previous settings.
    m_savedLog = logConfig();
    // A log left by an earlier test would let the contains checks pass on stale text.
    QFile::remove(m_logDir.filePath(QStringLiteral("hxdebug.log")));
    logConfig().setDirectory(m_logDir.path().toUtf8().constData());
    // Emptied so that a paste never picks up a copy made by an earlier test.
    QGuiApplication::clipboard()->clear();
    m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(96, 0, 80, 60));
}

void ClipboardTest::cleanup()
{
    m_fixture.reset();
    logConfig() = m_savedLog;
}

void ClipboardTest::pastesStepAwayFromTheCopy()
{
    RectItem *a = rect(paper(), QRectF(10, 10, 20, 20));
    RectItem *b = rect(paper(), QRectF(40, 20, 20, 20));
    select(scene(), {a, b});
    scene()->copyItems();
    QVERIFY(QGuiApplication::clipboard()->mimeData()->formats().contains(SceneClipboard::kMimeType));
    // Each paste of the same copy steps another 5 from the original: first at (15, 15), then at
    // (20, 20).
    for (double offset : {5.0, 10.0}) {
        scene()->pasteItems(false);
        const QList<QGraphicsItem *> pasted = scene()->selectedItems();
        QCOMPARE(pasted.size(), 2);
        QCOMPARE_NEAR(topLeftOnPaper(paper(), pasted), QPointF(10 + offset, 10 + offset));
        // Above everything that was there, in their own order.
        for (QGraphicsItem *item : pasted)
            QVERIFY(item->zValue() > b->zValue());
    }
    QCOMPARE(stack()->count(), 2);
    // Six children: the two originals plus two items from each paste, with one undo step per
    // paste.
    QCOMPARE(paper()->childItems().size(), 6);
}

void ClipboardTest::pasteAfterCutLandsInPlace()
{
    RectItem *a = rect(paper(), QRectF(10, 10, 20, 20));
    RectItem *b = rect(paper(), QRectF(40, 20, 20, 20));
    select(scene(), {a, b});
    scene()->cutItems();
    QCOMPARE(paper()->childItems().size(), 0);
    // The first paste after a cut lands where the cut items were, and only a repeat paste steps by
    // 5.
    scene()->pasteItems(false);
    QCOMPARE_NEAR(topLeftOnPaper(paper(), scene()->selectedItems()), QPointF(10, 10));
    scene()->pasteItems(false);
    QCOMPARE_NEAR(topLeftOnPaper(paper(), scene()->selectedItems()), QPointF(15, 15));
    stack()->undo();
    stack()->undo();
    QCOMPARE(paper()->childItems().size(), 0);
    // Undoing the two pastes and then the cut brings back the original items themselves, at their
    // old positions.
    stack()->undo();
    QCOMPARE(paper()->childItems().size(), 2);
    QCOMPARE(a->pos(), QPointF(10, 10));
}

void ClipboardTest::menuPasteLandsAtTheRightClickAlsoInAnotherTab()
{
    RectItem *a = rect(paper(), QRectF(30, 30, 20, 20));
    select(scene(), {a, rect(paper(), QRectF(60, 40, 10, 10))});
    scene()->copyItems();
    // The right-click point is remembered by the scene, and the menu's paste puts the copy's top
    // left there.
    scene()->prepareContextMenu(paper()->boundingRect().topLeft() + QPointF(70, 5));
    scene()->pasteActionSlot(false);
    QCOMPARE_NEAR(topLeftOnPaper(paper(), scene()->selectedItems()), QPointF(70, 5));

    // The copy of the first tab pastes at the right click of the second one.
    GraphicsScene *other = openTab(96);
    QCOMPARE(GraphicsScene::currentScene(), other);
    other->prepareContextMenu(other->getPaperItem()->boundingRect().topLeft() + QPointF(3, 4));
    // The clipboard is shared between tabs, so the first tab's copy pastes here at this tab's own
    // right-click point.
    other->pasteItems(true);
    QCOMPARE(other->selectedItems().size(), 2);
    QCOMPARE_NEAR(topLeftOnPaper(other->getPaperItem(), other->selectedItems()), QPointF(3, 4));
}

void ClipboardTest::otherResolutionKeepsMillimetres()
{
    // 12 millimetres at 96 dpi; pasted into a 144 dpi tab the width must be 12 millimetres at 144.
    RectItem *a = rect(paper(), QRectF(30, 30, UnitConversion::itemMMToPixel(12, 96), 20));
    select(scene(), {a});
    scene()->copyItems();
    GraphicsScene *other = openTab(144);
    other->pasteItems(false);
    const QList<QGraphicsItem *> pasted = other->selectedItems();
    QCOMPARE(pasted.size(), 1);
    const auto *copy = qobject_cast<BaseItem *>(pasted.first()->toGraphicsObject());
    QCOMPARE(copy->w(), UnitConversion::itemMMToPixel(12, 144));
}

void ClipboardTest::pastedGroupStaysWholeThroughUndoAndRedo()
{
    // Grouped as the user groups: a rectangle and an ellipse, then a line
    // with that group.
    LineItem *line = LabelBuilder::line(paper(), QPointF(10, 10), 0, 40);
    select(scene(),
           {LabelBuilder::ellipse(paper(), QRectF(10, 30, 10, 10)), rect(paper(), QRectF(30, 30, 10, 10))});
    scene()->groupItems();
    select(scene(), {line, scene()->selectedItems().first()});
    // Result: an outer group holding the line and an inner group, which holds the ellipse and the
    // rectangle.
    scene()->groupItems();
    QGraphicsItem *outer = scene()->selectedItems().first();
    select(scene(), {outer});
    scene()->copyItems();
    scene()->pasteItems(false);
    QCOMPARE(scene()->selectedItems().size(), 1);
    QGraphicsItem *pasted = scene()->selectedItems().first();
    QVERIFY(pasted != outer);
    QCOMPARE(pasted->childItems().size(), 2);
    // Children of a pasted group are not selectable on their own, as for the group that was
    // copied.
    QVERIFY(!(pasted->childItems().first()->flags() & QGraphicsItem::ItemIsSelectable));
    // The pasted line keeps its start in the paper's frame, shifted with the paste.
    const auto lines = pasted->childItems();
    LineItem *pastedLine = nullptr;
    for (QGraphicsItem *child : lines)
        if (auto *candidate = qobject_cast<LineItem *>(child->toGraphicsObject()))
            pastedLine = candidate;
    QVERIFY(pastedLine);
    QCOMPARE_NEAR(pastedLine->lineStart(), line->lineStart() + QPointF(5, 5));
    const LabelSnapshot afterPaste = LabelSnapshot::of(paper(), {"lineStartX", "lineStartY"});
    // Ten items in all: the outer group, line, inner group, ellipse and rectangle, once as
    // originals and once pasted.
    QCOMPARE(paper()->getAllChildItems().size(), 10);
    for (int cycle = 0; cycle < 3; ++cycle) {
        stack()->undo();
        QCOMPARE(paper()->getAllChildItems().size(), 5);
        // After undo only the five originals remain, with one top-level item on the paper.
        QCOMPARE(paper()->childItems().size(), 1);
        stack()->redo();
        QCOMPARE(LabelSnapshot::of(paper(), {"lineStartX", "lineStartY"}), afterPaste);
    }
}

void ClipboardTest::deleteTakesLockedItemsAndUndoes()
{
    // The true argument locks the first rectangle, yet deleting still removes it.
    RectItem *locked = rect(paper(), QRectF(10, 10, 20, 20), true);
    RectItem *free = rect(paper(), QRectF(40, 10, 20, 20));
    const LabelSnapshot before = LabelSnapshot::of(paper());
    select(scene(), {locked, free});
    scene()->deleteItems();
    QCOMPARE(paper()->childItems().size(), 0);
    // A second delete with nothing left selected must not add a step.
    scene()->deleteItems();
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QCOMPARE(LabelSnapshot::of(paper()), before);
}

void ClipboardTest::pictureFileUrlPastesThatPicture_data()
{
    QTest::addColumn<bool>("asUrls");
    QTest::newRow("text") << false;
    QTest::newRow("uri list") << true;
}

void ClipboardTest::pictureFileUrlPastesThatPicture()
{
    QFETCH(bool, asUrls);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("my pic.png"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
    auto *data = new QMimeData;
    const QUrl url = QUrl::fromLocalFile(path);
    // The space in the file name is percent-encoded, so pasting must decode the URL back into the
    // real path.
    QVERIFY(url.toString(QUrl::FullyEncoded).contains(QLatin1String("my%20pic.png")));
    if (asUrls)
        data->setUrls({url});
    else
        data->setText(url.toString(QUrl::FullyEncoded));
    // A picture beside the name changes nothing: the file is pasted.
    data->setImageData(QImage(5, 5, QImage::Format_RGB32));
    putOnClipboard(data);

    scene()->pasteItems(false);
    QCOMPARE(paper()->childItems().size(), 1);
    auto *item = qobject_cast<ImageItem *>(paper()->childItems().first()->toGraphicsObject());
    QVERIFY(item);
    QCOMPARE(item->image(), path);
    QVERIFY(item->embeddocument());
    QCOMPARE(ImageItem::base64ToImage(item->base64()).size(), QSize(30, 20));
    // The pasted picture's width is a third of the paper's width, or its minimum width when that
    // is larger.
    QCOMPARE(item->w(), std::max(item->getMinimumSize().width(), paper()->boundingRect().width() / 3));
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QCOMPARE(paper()->childItems().size(), 0);
}

void ClipboardTest::otherAddressesPasteNothing()
{
    // A web URL, plain text and a missing file are each pasted with an image alongside; none of
    // them may produce an item or a step.
    for (const QString &text : {QStringLiteral("https://example.com/pic.png"), QStringLiteral("just text"),
                                QStringLiteral("file:///no/such/picture.png")}) {
        auto *data = new QMimeData;
        data->setText(text);
        data->setImageData(QImage(5, 5, QImage::Format_RGB32));
        putOnClipboard(data);
        scene()->pasteItems(false);
    }
    QCOMPARE(paper()->childItems().size(), 0);
    QCOMPARE(stack()->count(), 0);
    // The missing file is reported in the log by its path.
    QVERIFY2(logText().contains("load image fail. /no/such/picture.png"), logText().constData());
    // A picture alone on the clipboard is pasted.
    auto *data = new QMimeData;
    // With no text on the clipboard, the image data itself is pasted.
    data->setImageData(QImage(8, 8, QImage::Format_RGB32));
    putOnClipboard(data);
    scene()->pasteItems(false);
    QCOMPARE(paper()->childItems().size(), 1);
}

void ClipboardTest::damagedOrForeignDataPastesNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("kind 0") << "0";
    QTest::newRow("kind 99") << "99";
    QTest::newRow("watermark kind") << "1000";
}

void ClipboardTest::damagedOrForeignDataPastesNothing()
{
    QFETCH(QString, damage);
    select(scene(), {rect(paper(), QRectF(10, 10, 20, 20))});
    scene()->copyItems();
    QByteArray document = clipboardDocument();
    // A copied rectangle is stored with item type 2; each data row either cuts the document in
    // half or swaps in another type.
    QVERIFY(document.contains("itemtype=\"2\""));
    if (damage == QLatin1String("truncate"))
        document.truncate(document.size() / 2);
    else
        document.replace("itemtype=\"2\"", "itemtype=\"" + damage.toLatin1() + "\"");
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(SceneClipboard::kMimeType), document);
    putOnClipboard(data);
    // Recorded so the check below can show the offset still advancing after a failed paste.
    const QPointF offset = scene()->pasteOffset();

    scene()->pasteItems(false);
    QCOMPARE(paper()->childItems().size(), 1);
    QCOMPARE(stack()->count(), 0);
    // Even a rejected paste moves the next paste position on by (5, 5), while adding no item and
    // no undo step.
    QCOMPARE(scene()->pasteOffset(), offset + QPointF(5, 5));
    // The rejection is logged with a message containing the word paste.
    QVERIFY2(logText().contains("paste"), logText().constData());
}

TESSRA_TEST(ClipboardTest)
#include "ClipboardTest.moc"
