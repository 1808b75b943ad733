/*
 * Gathers what the main window's parts share. A macro gives each scene operation a pair of
 * overloads that runs the operation when the scene type has it and otherwise reports false.
 * Constants set the zoom, layout, print, message-kind and file-filter values. Small inline helpers
 * show messages, pick the segment items out of a label and build records for local documents. The
 * helpers keep no state, so they can be called in any order.
 */
#pragma once

#include "MessageWidget.h"
#include "OpenDocumentInfo.h"
#include "PaperItem.h"
#include "PaperProperty.h"

#include <QGraphicsObject>
#include <QString>

// What the main window's parts share: the scene operations they call, the
// zoom limits, the message kinds and file filters, and small helpers.
namespace mainwindow {

// Scene operations are called when the scene has them, whatever their kind
// (slot or plain method); a scene without one answers false and nothing runs.
#define TESSRA_SCENE_OPERATION(name)                                                                         \
    template <typename Scene, typename... Args>                                                              \
    auto name##Call(Scene *scene, int, Args... args)->decltype(scene->name(args...), bool())                 \
    {                                                                                                        \
        scene->name(args...);                                                                                \
        return true;                                                                                         \
    }                                                                                                        \
    template <typename Scene, typename... Args> bool name##Call(Scene *, long, Args...)                      \
    {                                                                                                        \
        return false;                                                                                        \
    }

// Callers pass 0 as the int argument. The int overload is an exact match, so it wins whenever
// scene->name(args...) compiles for Scene. When that call does not compile, SFINAE removes the int
// overload and the long overload, which returns false, is chosen instead. For example,
// topAlignmentCall(scene, 0) runs scene->topAlignment() and answers true. The arguments are taken
// by value.
TESSRA_SCENE_OPERATION(topAlignment)
TESSRA_SCENE_OPERATION(bottomAlignment)
TESSRA_SCENE_OPERATION(leftAlignment)
TESSRA_SCENE_OPERATION(rightAlignment)
TESSRA_SCENE_OPERATION(horCenterAlignment)
TESSRA_SCENE_OPERATION(verCenterAlignment)
TESSRA_SCENE_OPERATION(horSameSize)
TESSRA_SCENE_OPERATION(verSameSize)
TESSRA_SCENE_OPERATION(moveTopLevel)
TESSRA_SCENE_OPERATION(moveLastLevel)
TESSRA_SCENE_OPERATION(moveNextLevel)
TESSRA_SCENE_OPERATION(moveBottomLevel)
TESSRA_SCENE_OPERATION(rotateSelectedItems)
TESSRA_SCENE_OPERATION(groupItems)
TESSRA_SCENE_OPERATION(unGroupItems)
TESSRA_SCENE_OPERATION(lockItems)
TESSRA_SCENE_OPERATION(fontBoldToggle)
TESSRA_SCENE_OPERATION(fontItalicToggle)
TESSRA_SCENE_OPERATION(fontUnderlineToggle)
TESSRA_SCENE_OPERATION(fontStrikeoutToggle)
TESSRA_SCENE_OPERATION(blackgroundToggle)
TESSRA_SCENE_OPERATION(copyItems)
TESSRA_SCENE_OPERATION(cutItems)
TESSRA_SCENE_OPERATION(pasteItems)
TESSRA_SCENE_OPERATION(deleteItems)
TESSRA_SCENE_OPERATION(setZoomFactor)
TESSRA_SCENE_OPERATION(resizeSlot)

#undef TESSRA_SCENE_OPERATION

constexpr double kLowestFitZoom = 0.4;
constexpr double kZoomStep = 1.25;
constexpr double kHighestZoom = 20;
constexpr int kTabMargin = 100;
constexpr int kSidePanelWidth = 310;
constexpr int kRecentMenuWidth = 310;
constexpr int kFastPrintAuthority = 10000;

// Message kinds of the program's message box.
constexpr int kWarningConfirm = 0;
constexpr int kErrorConfirm = 1;
constexpr int kWarningConfirmCancel = 3;
constexpr int kPromptYesNoCancel = 8;

const char *const kDocumentFilter = "tsrfile(*.tsr)";
const char *const kImageFilter = "PNGFiles(*.bmp *.gif *.pcx *.tga *.jpg *.tif *.png *.wmf);";
const char *const kBackgroundFilter = "PNGFiles(*.jpg *.png);";

// Forwards to the MessageWidget singleton and hands back whatever answer it gives for the kind.
inline int showMessage(const QString &text, int kind)
{
    return MessageWidget::instance()->showMessage(text, kind);
}

inline bool isSegmentItem(const QGraphicsObject *object)
{
    // A null object reads as type 0. Only item types 5, 7 and 8 count as segment items.
    const int type = object ? object->property("itemtype").toInt() : 0;
    return type == 5 || type == 7 || type == 8;
}

// The record is allocated with new, and the caller owns it. OpenDocuments::addOpenDocument takes
// it over only when it returns true; on a duplicate key the record stays with the caller.
inline OpenDocumentInfo *localDocumentRecord(const QString &path, const QString &name)
{
    auto *record = new OpenDocumentInfo;
    record->filePath = path;
    record->name = name;
    return record;
}

// The items of a label whose texts are made of segments a data source fills.
inline QList<QGraphicsObject *> segmentItems(const PaperItem *paper)
{
    QList<QGraphicsObject *> items;
    // A null paper gives an empty list.
    if (!paper)
        return items;
    // toGraphicsObject returns null for plain QGraphicsItems, and isSegmentItem rejects null, so
    // such children are left out.
    for (QGraphicsItem *item : paper->getAllChildItems())
        if (QGraphicsObject *object = item->toGraphicsObject(); isSegmentItem(object))
            items.append(object);
    return items;
}

} // namespace mainwindow
