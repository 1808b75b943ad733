/*
 * Maps small integer indices to resource paths and to ready-made menu and action setups. Every
 * lookup goes through entryAt, so an index outside a table yields an empty path or leaves the
 * widget untouched. Action tables pair each entry with an object name and an integer id that
 * setActionId stores on the action, and titles are translated at the moment they are applied.
 */
#include "ImageHelper.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QVariant>
#include <iterator>

namespace {

// Indexed by toolIconPath; it has 15 entries, so indices 0 to 14 are valid.
const char *const toolIcons[] = {
    ":/pcicon/lefttoolbtn/left/normal/Text.png",
    ":/pcicon/lefttoolbtn/left/normal/RichText.png",
    ":/pcicon/lefttoolbtn/left/normal/barcode.png",
    ":/pcicon/lefttoolbtn/left/normal/QRcode.png",
    ":/pcicon/toolbaricon/nromal/picture.png",
    ":/pcicon/lefttoolbtn/left/normal/line.png",
    ":/pcicon/lefttoolbtn/left/normal/Blackcounter.png",
    ":/pcicon/lefttoolbtn/left/normal/Graphical.png",
    ":/pcicon/lefttoolbtn/left/normal/FontIcon.png",
    ":/pcicon/lefttoolbtn/left/normal/insert_form.png",
    ":/pcicon/lefttoolbtn/left/normal/rotate.png",
    ":/pcicon/lefttoolbtn/left/normal/Leftalignment.png",
    ":/pcicon/lefttoolbtn/left/normal/layer.png",
    ":/pcicon/toolbaricon/nromal/file_white_arrow.png",
    ":/pcicon/lefttoolbtn/left/normal/left_Smalltriangle.png",
};

// Index 13 has no cursor of its own.
const char *const cursors[] = {
    ":/pcicon/cursor/cursor_text.png",     ":/pcicon/cursor/cursor_barcode.png",
    ":/pcicon/cursor/cursor_qrcode.png",   ":/pcicon/cursor/cursor_image.png",
    ":/pcicon/cursor/cursor_line.png",     ":/pcicon/cursor/cursor_rectangle.png",
    ":/pcicon/cursor/cursor_circular.png", ":/pcicon/cursor/cursor_triangle.png",
    ":/pcicon/cursor/cursor_richtext.png", ":/pcicon/cursor/cursor_fonticon.png",
    ":/pcicon/cursor/cursor_table.png",    ":/pcicon/cursor/cursorAll.png",
    ":/pcicon/cursor/cursorArrow.png",     "",
    ":/pcicon/cursor/cursorBDiag.png",     ":/pcicon/cursor/cursorFDiag.png",
    ":/pcicon/cursor/cursorHor.png",       ":/pcicon/cursor/cursorVer.png",
    ":/pcicon/cursor/mouse-lock.png",      ":/pcicon/cursor/cursorFreedomDiag.png",
    ":/pcicon/cursor/cursorInsideVer.png", ":/pcicon/cursor/cursorInsideHor.png",
};

// Indexed by propertyIconPath. The same picture appears at two indices, so each index keeps its
// own meaning.
const char *const propertyIcons[] = {
    ":/pcicon/proWidget/Erasure.png",
    ":/pcicon/tabbar/tabbar.png",
    ":/pcicon/rigth-key/Locallabel.png",
    ":/pcicon/printericon/printDrive.png",
    ":/pcicon/proWidget/Fixeddata.png",
    ":/pcicon/proWidget/database.png",
    ":/pcicon/proWidget/serialnumber.png",
    ":/pcicon/proWidget/time.png",
    ":/pcicon/proWidget/date.png",
    ":/pcicon/proWidget/Erasure.png",
    ":/pcicon/proWidget/Moveup.png",
    ":/pcicon/proWidget/Movedown.png",
    ":/pcicon/proWidget/downArrowGray.png",
    ":/pcicon/proWidget/downArrowBlack.png",
    ":/pcicon/proWidget/upArrowGray.png",
    ":/pcicon/proWidget/upArrowBlack.png",
    ":/pcicon/lefttoolbtn/left/normal/default.png",
    ":/pcicon/proWidget/lineStyle0.png",
    ":/pcicon/proWidget/lineStyle1.png",
    ":/pcicon/proWidget/lineStyle2.png",
    ":/pcicon/proWidget/lineStyle3.png",
    ":/pcicon/proWidget/lineStyle4.png",
    ":/pcicon/proWidget/lineStyle5.png",
    ":/pcicon/other/leftArrow.png",
    ":/pcicon/other/rightArrow.png",
    ":/pcicon/proWidget/upArrowBlue.png",
    ":/pcicon/proWidget/downArrowBlue.png",
    ":/pcicon/proWidget/attribute_emptystate_morning.png",
    ":/pcicon/proWidget/attribute_emptystate_afternoon.png",
    ":/pcicon/proWidget/attribute_emptystate_night.png",
    ":/pcicon/proWidget/attribute_emptystate_late_at_night.png",
    ":/pcicon/proWidget/attribute_emptystate_tessra.png",
    ":/pcicon/printericon/usbPrinter.png",
};

// Describes one context submenu: untranslated title, object name and icon path.
struct MenuEntry
{
    const char *title;
    const char *objectName;
    const char *icon;
};

// Indexed by the kind passed to initMenu: 0 and 1.
const MenuEntry menus[] = {
    {QT_TRANSLATE_NOOP("ImageHelper", "Align"), "m_alignmentMenu", ":/pcicon/rigth-key/Leftalignment_25.png"},
    {QT_TRANSLATE_NOOP("ImageHelper", "Layer"), "m_levelMenu", ":/pcicon/rigth-key/layer_80.png"},
};

// One action's setup. The id ties the action to a command elsewhere.
struct ActionEntry
{
    const char *text;
    const char *icon;
    const char *objectName; // also the name of the action-id property
    // The value stored in the action's property when the entry is applied.
    int actionId;
    // False means the text is shown as written, bypassing translation.
    bool translated;
};

// Indexed by the type passed to initAlignLayerAction. Table order, not id order, decides the
// index: index 0 carries id 28.
const ActionEntry alignLayerActions[] = {
    {QT_TRANSLATE_NOOP("ImageHelper", "Top Align"), ":/pcicon/rigth-key/Aligntopedge.png", "top", 28, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Bottom Align"), ":/pcicon/rigth-key/bottomjustify.png", "down", 29,
     true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Left Align"), ":/pcicon/rigth-key/Leftalignment_25.png", "left", 26,
     true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Right Align"), ":/pcicon/rigth-key/Rightalignment.png", "right", 27,
     true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Vertical Align"), ":/pcicon/rigth-key/alignhorizontalcenter.png",
     "horizon", 31, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Horizontal Align"), ":/pcicon/rigth-key/alignverticalcenter.png",
     "vertical", 30, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Horizontal Equal"), ":/pcicon/rigth-key/HorizontalCenters.png",
     "horizonSpace", 33, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Vertical Equal"), ":/pcicon/rigth-key/Verticalcenterdistribution.png",
     "verticalSpace", 32, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Move To Front"), ":/pcicon/rigth-key/BringForward.png", "moveUpAction",
     37, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Move To Next"), ":/pcicon/rigth-key/Sendbackward.png",
     "moveDownAction", 38, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Move To Top"), ":/pcicon/rigth-key/Settop.png", "moveTopAction", 39,
     true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Move To Bottom"), ":/pcicon/rigth-key/Bottomsetting.png",
     "moveBottomAction", 40, true},
};

// One edit action: text, icon and an optional shortcut.
struct EditEntry
{
    const char *text;
    const char *icon;
    const char *shortcut; // translated key text, or null
};

// Shortcut texts are marked for translation, so a translation can change the key combination as
// well as the label.
const EditEntry editActions[] = {
    {QT_TRANSLATE_NOOP("ImageHelper", "Lock"), ":/pcicon/rigth-key/lock.png", nullptr},
    {QT_TRANSLATE_NOOP("ImageHelper", "Unlock"), ":/pcicon/rigth-key/lock_open.png", nullptr},
    {QT_TRANSLATE_NOOP("ImageHelper", "Group"), ":/pcicon/rigth-key/group.png", nullptr},
    {QT_TRANSLATE_NOOP("ImageHelper", "Ungroup"), ":/pcicon/rigth-key/ungroup.png", nullptr},
    {QT_TRANSLATE_NOOP("ImageHelper", "Copy"), ":/pcicon/rigth-key/copy-rightkey.png",
     QT_TRANSLATE_NOOP("ImageHelper", "Ctrl+C")},
    {QT_TRANSLATE_NOOP("ImageHelper", "Cut"), ":/pcicon/rigth-key/shear-rightkey.png",
     QT_TRANSLATE_NOOP("ImageHelper", "Ctrl+X")},
    {QT_TRANSLATE_NOOP("ImageHelper", "Delete"), ":/pcicon/rigth-key/delete-Rightkey.png",
     QT_TRANSLATE_NOOP("ImageHelper", "Del")},
    {QT_TRANSLATE_NOOP("ImageHelper", "Paste"), ":/pcicon/rigth-key/paste-rightkey.png",
     QT_TRANSLATE_NOOP("ImageHelper", "Ctrl+V")},
    {QT_TRANSLATE_NOOP("ImageHelper", "Label Setup"), ":/pcicon/proWidget/Labelsetting-small.png", nullptr},
    {QT_TRANSLATE_NOOP("ImageHelper", "Select All"), ":/pcicon/proWidget/Totalselection.png",
     QT_TRANSLATE_NOOP("ImageHelper", "Ctrl+A")},
    {QT_TRANSLATE_NOOP("ImageHelper", "Fit"), ":/pcicon/foot/Adaptivewindow-small.png",
     QT_TRANSLATE_NOOP("ImageHelper", "Ctrl+ALT+0")},
    {QT_TRANSLATE_NOOP("ImageHelper", "Merge"), ":/pcicon/rigth-key/tablemerge.png", nullptr},
    {QT_TRANSLATE_NOOP("ImageHelper", "Split"), ":/pcicon/rigth-key/tablesplit.png", nullptr},
    {QT_TRANSLATE_NOOP("ImageHelper", "ClearContents"), ":/pcicon/rigth-key/tableclearcontents.png", nullptr},
};

// The symbology names are shown as they are; the resource tree has no
// ":/icon/icon_line.png", so those entries show no picture.
const ActionEntry insertActions[] = {
    {"CODE_128", ":/icon/icon_line.png", "code128", 8196, false},
    {"CODE_39", ":/icon/icon_line.png", "code39", 41, false},
    {"EAN_13", ":/icon/icon_line.png", "ean13", 42, false},
    {QT_TRANSLATE_NOOP("ImageHelper", "More"), ":/icon/icon_line.png", "more", 43, true},
    {"QR_Code", ":/icon/icon_line.png", "qrcode", 8197, false},
    {"PDF_417", ":/icon/icon_line.png", "pdf417", 44, false},
    {"HANXIN", ":/icon/icon_line.png", "hanxin", 45, false},
    {"DATA_MATRIX", ":/icon/icon_line.png", "datamatrix", 46, false},
    {QT_TRANSLATE_NOOP("ImageHelper", "Rectangle"), ":/pcicon/rigth-key/graphical_rectagle.png", "rect", 8200,
     true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Triangle"), ":/pcicon/rigth-key/graphical_triangle.png", "triangle",
     48, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Ellipse"), ":/pcicon/rigth-key/graphical_circulr.png", "ellispe", 47,
     true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Form"), ":/pcicon/rigth-key/graphical_circulr.png", "sheet", 49, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Line"), ":/pcicon/proWidget/lineStyle1.png", "HLine", 8199, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Rotate Left"), ":/pcicon/rigth-key/Leftturn.png", "270", 36, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Rotate 180"), ":/pcicon/rigth-key/Rotation180.png", "180", 35, true},
    {QT_TRANSLATE_NOOP("ImageHelper", "Rotate Right"), ":/pcicon/rigth-key/Rightturn.png", "90", 34, true},
};

// Indexed by initTitleButton's kind; closeButton names the last index.
const char *const titleButtonIcons[] = {
    ":/pcicon/titleicon/min.png",
    ":/pcicon/titleicon/max.png",
    ":/pcicon/titleicon/recover.png",
    ":/pcicon/titleicon/close.png",
};

// Selects the one title button that gets its own style sheet.
constexpr int closeButton = 3;
// Zero, so the corner rules in initTitleButton round nothing.
constexpr int titleCornerRadius = 0;

// Bounds-checks both ends. The size_t cast happens only after index >= 0 has passed, so a negative
// index never wraps round to a large value. Example: index 15 on the 15-entry tool table gives
// nullptr.
template <class T, size_t N> const T *entryAt(const T (&table)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

// An index out of range gives a null QString.
template <size_t N> QString pathAt(const char *const (&table)[N], int index)
{
    const char *const *path = entryAt(table, index);
    return path ? QString::fromLatin1(*path) : QString();
}

// The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and returns the text unchanged.
QString translated(const char *text)
{
    return QCoreApplication::translate("ImageHelper", text);
}

// The property is named after the object name, so a reader gets the id with
// property(objectName()). Example: the "top" entry stores 28 under the property "top".
void setActionId(QAction *action, const ActionEntry &entry)
{
    action->setObjectName(entry.objectName);
    action->setProperty(entry.objectName, entry.actionId);
}

} // namespace

QString ImageHelper::toolIconPath(int index) const
{
    return pathAt(toolIcons, index);
}

QString ImageHelper::cursorPath(int index) const
{
    return pathAt(cursors, index);
}

QString ImageHelper::propertyIconPath(int index) const
{
    return pathAt(propertyIcons, index);
}

// A null menu or an out-of-range kind leaves everything unchanged.
void ImageHelper::initMenu(QMenu *menu, int kind)
{
    const MenuEntry *entry = entryAt(menus, kind);
    if (!menu || !entry)
        return;
    menu->setTitle(translated(entry->title));
    menu->setObjectName(entry->objectName);
    menu->setIcon(QIcon(entry->icon));
}

// Only with withId does the action become checkable and receive its object name and id. Without
// it, the action gets only text and icon.
void ImageHelper::initAlignLayerAction(QAction *action, int type, bool withId)
{
    const ActionEntry *entry = entryAt(alignLayerActions, type);
    if (!action || !entry)
        return;
    action->setText(translated(entry->text));
    action->setIcon(QIcon(entry->icon));
    action->setCheckable(withId);
    if (withId)
        setActionId(action, *entry);
}

void ImageHelper::initEditAction(QAction *action, int type)
{
    const EditEntry *entry = entryAt(editActions, type);
    if (!action || !entry)
        return;
    action->setText(translated(entry->text));
    action->setIcon(QIcon(entry->icon));
    // Only entries that have a shortcut set one, so an action's existing shortcut is left alone
    // for the others.
    if (entry->shortcut)
        action->setShortcut(QKeySequence(translated(entry->shortcut)));
}

// Unlike align and layer actions, insert actions always receive their id and always become
// checkable.
void ImageHelper::initInsertAction(QAction *action, int type)
{
    const ActionEntry *entry = entryAt(insertActions, type);
    if (!action || !entry)
        return;
    // Symbology names such as "CODE_128" skip translation because their translated flag is false.
    action->setText(entry->translated ? translated(entry->text) : QString::fromLatin1(entry->text));
    action->setIcon(QIcon(entry->icon));
    setActionId(action, *entry);
    action->setCheckable(true);
}

void ImageHelper::initTitleButton(QToolButton *button, int kind)
{
    const char *const *icon = entryAt(titleButtonIcons, kind);
    if (!button || !icon)
        return;
    button->setIcon(QIcon(*icon));
    button->setIconSize(QSize(24, 24));
    // The style sheet is built from scratch and set last, replacing any earlier sheet on the
    // button.
    QString rules;
    // The close button rounds only its top-right corner and keeps a transparent background when
    // idle. The other buttons round every corner and set no idle background. All of them share the
    // same hover and pressed background.
    if (kind == closeButton) {
        rules =
            QString(
                "QToolButton{border-style:none;border-top-right-radius:%1px;color:\"white\";background:%2;}")
                .arg(titleCornerRadius)
                .arg("transparent") +
            QString("QToolButton:hover,QToolButton:pressed{border-style:none;border-top-right-radius:%1px;"
                    "color:\"white\";background:%2;}")
                .arg(titleCornerRadius)
                .arg("#F2F4F5;");
    } else {
        rules = QString("QToolButton{border-style:none;border-radius:%1px;color:\"white\";}")
                    .arg(titleCornerRadius) +
                QString("QToolButton:hover,QToolButton:pressed{border-style:none;border-radius:%1px;"
                        "color:\"white\";background:%2;}")
                    .arg(titleCornerRadius)
                    .arg("#F2F4F5");
    }
    button->setStyleSheet(rules);
}
