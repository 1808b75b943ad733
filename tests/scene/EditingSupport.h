/*
 * Shared helpers for the scene's editing tests. They build a paper property from the fixture's
 * default with a chosen resolution, rotation and size, put rects and texts onto a paper with the
 * next stacking value, replace the scene's selection, send a key press straight to the scene, and
 * answer any message box a call raises while keeping its text. Each item is created with the paper
 * as its parent and gets its properties at once, so it is ready when a test selects it.
 */
#pragma once

#include "GraphicsScene.h"
#include "LabelBuilder.h"
#include "MessageWidget.h"
#include "PaperItem.h"
#include "RectItem.h"
#include "RectItemProperty.h"
#include "SceneViewFixture.h"
#include "TextItem.h"
#include "TextItemProperty.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QUndoStack>
#include <functional>

// Items, keys and message boxes for the editing tests of the design scene.
namespace EditingSupport {

inline PaperProperty paper(double dpi, int rotate = 0, double w = 40, double h = 30)
{
    PaperProperty property = SceneViewFixture::defaultPaper();
    property.dpi = dpi;
    // The font resolution is set to the same dpi as the paper.
    property.fontdpi = dpi;
    property.rotate = rotate;
    property.w = w;
    property.h = h;
    return property;
}

inline RectItem *rect(PaperItem *paper, const QRectF &geometry, bool locked = false)
{
    RectItemProperty property;
    property.l = geometry.x();
    property.t = geometry.y();
    property.w = geometry.width();
    property.h = geometry.height();
    property.lock = locked;
    // nextZ gives one more than the paper's current item count, so each new rect stacks above
    // those made before it.
    property.zvalue = LabelBuilder::nextZ(paper);
    auto *item = new RectItem(paper);
    item->initProperty(property);
    return item;
}

inline TextItem *text(PaperItem *paper, const QPointF &at, const QString &content)
{
    auto *item = new TextItem(paper);
    TextItemProperty property;
    property.l = at.x();
    property.t = at.y();
    property.w = 80;
    property.h = 30;
    property.textlist = QStringList{content};
    property.zvalue = LabelBuilder::nextZ(paper);
    item->initProperty(property, false);
    return item;
}

inline void select(GraphicsScene *scene, const QList<QGraphicsItem *> &items)
{
    // The selection is cleared first, so the listed items become the whole selection; an empty
    // list leaves nothing selected.
    scene->clearSelection();
    for (QGraphicsItem *item : items)
        item->setSelected(true);
}

inline void key(GraphicsScene *scene, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Only a press is sent, with no release. sendEvent delivers it at once, so the scene has
    // handled the key by the time this returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(scene, &press);
}

// Runs a call that may show the program's message box, answers the box and
// returns its text; empty when no box came up.
inline QString messageDuring(const std::function<void()> &call)
{
    QString shown;
    QTimer poll;
    // The timer fires only while call runs an event loop, such as one waiting on a shown box. It
    // is a local, so it stops when this returns.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        MessageWidget *box = MessageWidget::instance();
        if (!box->isVisible())
            return;
        // Only the first non-empty label that contains "level" is kept; a box with no such label
        // still gets closed and yields an empty string.
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty() && shown.isEmpty() && label->text().contains(QLatin1String("level")))
                shown = label->text();
        // The box is closed with result 0 whether or not a text was taken, so a call waiting on it
        // can return.
        box->done(0);
    });
    poll.start();
    call();
    return shown;
}

} // namespace EditingSupport
