/*
 * Moves label items through the system clipboard as label-document XML and records each change on
 * the scene's undo stack. Copy and cut serialize the selection lowest first. Cut and delete take
 * the items out of the stacking order, renumber it and push a removal step. Paste rebuilds the
 * items on the paper from the document, shifts them by the running paste offset or to the
 * context-menu point, puts them on top and pushes a creation step. A clipboard without label data
 * falls back to a picture paste. Copy, cut and each paste move the scene's shared paste offset.
 */
#include "SceneClipboard.h"

#include "CreatePasteItemUndoCommand.h"
#include "CutDeleteItemUndoCommand.h"
#include "DocumentCheck.h"
#include "DrawObjectReader.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "ItemMotion.h"
#include "Log.h"
#include "PaperItem.h"
#include "StackingOrder.h"

#include <QClipboard>
#include <QCursor>
#include <QDomDocument>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QUndoStack>
#include <QUrl>
#include <algorithm>

namespace {

// Sorted by ascending stacking value. The stable sort keeps the selection order among equal
// values, so the serialized order follows the stacking.
QList<QGraphicsItem *> sortedByZ(QList<QGraphicsItem *> items)
{
    std::stable_sort(items.begin(), items.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        return a->zValue() < b->zValue();
    });
    return items;
}

// Values are truncated to int and kept in the order of the given list, so each value lines up with
// its item for the undo step.
QList<int> zValuesOf(const QList<QGraphicsItem *> &items)
{
    QList<int> values;
    for (const QGraphicsItem *item : items)
        values.append(int(item->zValue()));
    return values;
}

QPointF paperOrigin(const GraphicsScene &scene)
{
    return scene.getPaperItem() ? scene.getPaperItem()->boundingRect().topLeft() : QPointF();
}

} // namespace

QMimeData *SceneClipboard::mimeDataFor(GraphicsScene &scene, const QList<QGraphicsItem *> &items)
{
    auto *data = new QMimeData;
    // UTF-8 whatever the locale: the document declares it, and no character of
    // a text may be lost on the way.
    data->setData(QString::fromLatin1(kMimeType),
                  IOManager::instance()->toXmlString(scene.getPaperItem(), items).toUtf8());
    return data;
}

void SceneClipboard::copy(GraphicsScene &scene)
{
    const QList<QGraphicsItem *> items = sortedByZ(scene.selectedItems());
    if (items.isEmpty() || !scene.getPaperItem())
        return;
    QGuiApplication::clipboard()->setMimeData(mimeDataFor(scene, items), QClipboard::Clipboard);
    // After a copy, the first paste lands one step, (5, 5), off the originals.
    scene.setPasteOffset(QPointF(kPasteStep, kPasteStep));
}

void SceneClipboard::cut(GraphicsScene &scene)
{
    const QList<QGraphicsItem *> items = sortedByZ(scene.selectedItems());
    if (items.isEmpty() || !scene.getPaperItem())
        return;
    QGuiApplication::clipboard()->setMimeData(mimeDataFor(scene, items), QClipboard::Clipboard);
    takeOff(scene, items);
    // The first paste after a cut lands exactly where the items were.
    scene.setPasteOffset(QPointF(0, 0));
}

void SceneClipboard::remove(GraphicsScene &scene)
{
    const QList<QGraphicsItem *> items = sortedByZ(scene.selectedItems());
    if (items.isEmpty() || !scene.getPaperItem())
        return;
    takeOff(scene, items);
}

void SceneClipboard::takeOff(GraphicsScene &scene, QList<QGraphicsItem *> items)
{
    // The values are read before any item is taken out, because the renumbering that follows
    // changes them; the undo step gets the values the items had on the label.
    const QList<int> zValues = zValuesOf(items);
    for (QGraphicsItem *item : items)
        StackingOrder::takeOut(item);
    StackingOrder::renumber(scene.getPaperItem());
    scene.undoStack()->push(new CutDeleteItemUndoCommand(items, zValues));
}

QList<QGraphicsItem *> SceneClipboard::buildItems(GraphicsScene &scene, const QByteArray &document)
{
    PaperItem *paper = scene.getPaperItem();
    QDomDocument dom;
    // Unreadable data is logged and yields an empty list, which paste then reports as holding no
    // item.
    if (!DocumentCheck::parse(document, dom)) {
        LOG_ERROR("pasted label data is unreadable");
        return {};
    }
    // A missing root or paper element gives null elements, so the loop below reads nothing and the
    // list comes back empty.
    const QDomElement root = dom.firstChildElement(QStringLiteral("Tessra"));
    const QDomElement paperElement = root.firstChildElement(QStringLiteral("paper"));
    const QString version = root.attribute(QStringLiteral("version"));
    const QString source = root.attribute(QStringLiteral("source"));
    // The pasted label's own paper settings stay out; its items are measured
    // at this label's resolution, so they keep their sizes in millimetres.
    const double dpi = paper->property("dpi").toDouble();

    // New items are found by comparing the paper's direct children before and after reading. Only
    // top-level items are returned, lowest first.
    const QList<QGraphicsItem *> before = paper->childItems();
    const QSet<QGraphicsItem *> existing(before.begin(), before.end());
    for (QDomElement child = paperElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        DrawObjectReader::parseDrawObjects(child, paper, version, source, dpi, true, 0);
    QList<QGraphicsItem *> built;
    for (QGraphicsItem *item : paper->childItems())
        if (!existing.contains(item))
            built.append(item);
    return sortedByZ(built);
}

void SceneClipboard::paste(GraphicsScene &scene, bool atMenuPos)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    PaperItem *paper = scene.getPaperItem();
    if (data && paper && data->hasFormat(QString::fromLatin1(kMimeType))) {
        scene.clearSelection();
        const QList<QGraphicsItem *> items = buildItems(scene, data->data(QString::fromLatin1(kMimeType)));
        if (items.isEmpty()) {
            LOG_ERROR("the clipboard's label data holds no item that can be pasted");
        } else {
            // Placed by the pasted items' own bounds, wherever they were copied.
            const QPointF corner = GraphicsScene::getItemsBoundingRect(items).topLeft() - paperOrigin(scene);
            // At the menu point, the offset carries the top-left of the bounds there. For example,
            // bounds at (30, 40) and a menu point of (100, 50) give (70, 10). Otherwise the
            // running paste offset applies.
            const QPointF offset = atMenuPos ? scene.contextMenuPos() - corner : scene.pasteOffset();
            for (QGraphicsItem *item : items)
                ItemMotion::moveBy(item, offset);
            // The items are stacked on top before their values are read for the undo step, so the
            // step records the new values.
            StackingOrder::placeOnTop(paper, items);
            for (QGraphicsItem *item : items)
                item->setSelected(true);
            // Only the top-level items: a group comes and goes with its members.
            scene.undoStack()->push(new CreatePasteItemUndoCommand(items, zValuesOf(items)));
        }
    } else {
        pastePicture(scene);
    }
    // This runs after both branches, picture pastes and empty label data included. After a cut the
    // offsets used go 0, 5, 10; after a copy they go 5, 10, 15.
    scene.setPasteOffset(scene.pasteOffset() + QPointF(kPasteStep, kPasteStep));
}

QString SceneClipboard::pictureFilePath(const QMimeData *data)
{
    if (!data)
        return QString();
    QUrl url;
    if (data->hasUrls() && !data->urls().isEmpty())
        url = data->urls().first();
    else if (data->hasText())
        url = QUrl(data->text().trimmed().section(QLatin1Char('\n'), 0, 0).trimmed());
    // Anything that is not a local file URL, such as a web address or a bare path without a
    // scheme, gives an empty path.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

void SceneClipboard::pastePicture(GraphicsScene &scene)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    PaperItem *paper = scene.getPaperItem();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data || !paper)
        return;
    QImage picture;
    QString path;
    if (data->hasUrls() || data->hasText()) {
        // A named file only: other addresses or plain text paste nothing.
        path = pictureFilePath(data);
        if (path.isEmpty())
            return;
        // A path that names no regular file leaves the picture null and is logged like a load
        // failure.
        if (QFileInfo(path).isFile())
            picture = ImageItem::loadImageFile(path);
        if (picture.isNull()) {
            LOG_ERROR("load image fail. %s", qUtf8Printable(path));
            return;
        }
    } else if (data->hasImage()) {
        picture = qvariant_cast<QImage>(data->imageData());
    }
    if (picture.isNull())
        return;

    auto *item = new ImageItem(paper);
    ImageItemProperty record;
    QPointF position;
    // The picture goes under the mouse cursor in the first view, relative to the paper. With no
    // view it goes to the paper's corner.
    if (QGraphicsView *view = scene.views().value(0))
        position = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos())) - paperOrigin(scene);
    record.l = position.x();
    record.t = position.y();
    record.zvalue = paper->getAllChildItems().size();
    record.embeddocument = true;
    record.fill = false;
    const QSizeF size = item->getDefaultSize();
    record.w = size.width();
    record.h = size.height();
    // For image data the path stays empty; the picture itself is embedded as Base64.
    record.image = path;
    record.base64 = ImageItem::imageToBase64(picture);
    item->initProperty(record);
    item->setSelected(true);
    scene.undoStack()->push(new CreatePasteItemUndoCommand({item}, {int(item->zValue())}));
}
