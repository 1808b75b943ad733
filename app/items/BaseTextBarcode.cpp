/*
 * Implements the text-bearing item base: change-only property setters, segment bookkeeping for
 * data columns and shared fields, fitting the size to the text, and in-place editing. setTextlist
 * refreshes the content before it announces the change. setDatasourcelist may first fill the
 * current segment from the data file that DatabaseManager holds as current. Shared-field text
 * flows from the current segment into matching segments of other items under the same paper,
 * through their own property setters. Editing runs from a double click to openTextEditor, which
 * hides the item and shows a BaseTextItem over it; a focus-out arms a 100 ms timer whose timeout,
 * or a later double click, calls finishTextEdit to hand the text to the scene and show the item
 * again.
 */
#include "BaseTextBarcode.h"

#include "BaseTextItem.h"
#include "DatabaseManager.h"
#include "FontFamilyCache.h"
#include "GraphicsScene.h"
#include "NumberGuard.h"
#include "PaperItem.h"
#include "ShareFieldProperty.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTextCursor>
#include <cmath>

namespace {

// textFont uses this family when the item's own family is not installed.
const QString kDefaultFamily = QStringLiteral("微软雅黑");
// editorFont appends these names after the item's own family in the editor's family string.
const QString kFallbackFamilies = QStringLiteral("微软雅黑,宋体");

// Assigns only when the value differs and reports whether it did, so each setter below emits its
// change signal only on a real change and a repeated set is silent.
template <class T> bool assignIfChanged(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// Only items whose itemtype is 5, 7 or 8 take part in shared-field syncing; others are skipped
// even if they carry a sharefieldnamelist property.
bool sharesFields(const QGraphicsObject *item)
{
    const int kind = item->property("itemtype").toInt();
    return kind == 5 || kind == 7 || kind == 8;
}

} // namespace

// The finish timer is single-shot, so one focus-out commits once; restarting it within 100 ms
// postpones the commit.
BaseTextBarcode::BaseTextBarcode(QGraphicsItem *parent) : BaseItem(parent)
{
    m_finishTimer.setSingleShot(true);
    m_finishTimer.setInterval(100);
    connect(&m_finishTimer, &QTimer::timeout, this, &BaseTextBarcode::finishTextEdit);

    // Key relaying and the commit signal are wired only when the parent already sits in a
    // GraphicsScene at construction; an item built outside one gets none of these connections, and
    // the string-based connects are only checked at run time.
    auto *scene = parent ? qobject_cast<GraphicsScene *>(parent->scene()) : nullptr;
    if (!scene)
        return;
    connect(scene, SIGNAL(onKeyPressEventSignal(QKeyEvent *)), this, SLOT(onKeyPressEvent(QKeyEvent *)));
    connect(scene, SIGNAL(onKeyReleaseEventSignal(QKeyEvent *)), this, SLOT(onKeyReleaseEvent(QKeyEvent *)));
    connect(this, SIGNAL(onEditFocusOutTextChanged(QGraphicsItem *, int, const QString &)), scene,
            SLOT(onEditFocusOutTextChanged(QGraphicsItem *, int, const QString &)));
}

// m_textEditor is a QPointer, so an editor already deleted elsewhere reads as null here and delete
// does nothing; an open editor is dropped without committing its text.
BaseTextBarcode::~BaseTextBarcode()
{
    delete m_textEditor;
}

// ---- properties -------------------------------------------------------------

void BaseTextBarcode::setFirstcreate(bool value)
{
    if (assignIfChanged(m_firstcreate, value))
        emit firstcreateChanged(value);
}

void BaseTextBarcode::setFontfamily(const QString &value)
{
    if (assignIfChanged(m_fontfamily, value))
        emit fontfamilyChanged(value);
}

void BaseTextBarcode::setFontbold(bool value)
{
    if (assignIfChanged(m_fontbold, value))
        emit fontboldChanged(value);
}

void BaseTextBarcode::setFontitalic(bool value)
{
    if (assignIfChanged(m_fontitalic, value))
        emit fontitalicChanged(value);
}

void BaseTextBarcode::setFontunderline(bool value)
{
    if (assignIfChanged(m_fontunderline, value))
        emit fontunderlineChanged(value);
}

void BaseTextBarcode::setFontstrikeout(bool value)
{
    if (assignIfChanged(m_fontstrikeout, value))
        emit fontstrikeoutChanged(value);
}

void BaseTextBarcode::setUcc(bool value)
{
    if (assignIfChanged(m_ucc, value))
        emit uccChanged(value);
}

void BaseTextBarcode::setCharacterset(int value)
{
    if (assignIfChanged(m_characterset, value))
        emit charactersetChanged(value);
}

void BaseTextBarcode::setMaskcontent(const QString &value)
{
    if (assignIfChanged(m_maskcontent, value))
        emit maskcontentChanged(value);
}

void BaseTextBarcode::setMaskcharacter(const QString &value)
{
    if (assignIfChanged(m_maskcharacter, value))
        emit maskcharacterChanged(value);
}

void BaseTextBarcode::setAddbarcode(bool value)
{
    if (assignIfChanged(m_addbarcode, value))
        emit addbarcodeChanged(value);
}

void BaseTextBarcode::setHidelanding(bool value)
{
    if (assignIfChanged(m_hidelanding, value))
        emit hidelandingChanged(value);
}

void BaseTextBarcode::setAddtype(int value)
{
    if (assignIfChanged(m_addtype, value))
        emit addtypeChanged(value);
}

void BaseTextBarcode::setCurrentindex(int value)
{
    if (assignIfChanged(m_currentindex, value))
        emit currentindexChanged(value);
}

void BaseTextBarcode::setKeyinputlist(const QList<int> &value)
{
    if (assignIfChanged(m_keyinputlist, value))
        emit keyinputlistChanged(value);
}

void BaseTextBarcode::setPromptnamelist(const QStringList &value)
{
    if (assignIfChanged(m_promptnamelist, value))
        emit promptnamelistChanged(value);
}

void BaseTextBarcode::setPromptIndexList(const QList<int> &value)
{
    if (assignIfChanged(m_promptindexlist, value))
        emit promptindexlistChanged(value);
}

void BaseTextBarcode::setCurrentdatalist(const QStringList &value)
{
    if (assignIfChanged(m_currentdatalist, value))
        emit currentdatalistChanged(value);
}

void BaseTextBarcode::setSeriesdatalist(const QStringList &value)
{
    if (assignIfChanged(m_seriesdatalist, value))
        emit seriesdatalistChanged(value);
}

void BaseTextBarcode::setAddorsublist(const QList<int> &value)
{
    if (assignIfChanged(m_addorsublist, value))
        emit addorsublistChanged(value);
}

void BaseTextBarcode::setRepeatlist(const QList<int> &value)
{
    if (assignIfChanged(m_repeatlist, value))
        emit repeatlistChanged(value);
}

void BaseTextBarcode::setIntervallist(const QList<int> &value)
{
    if (assignIfChanged(m_intervallist, value))
        emit intervallistChanged(value);
}

void BaseTextBarcode::setMemorylist(const QList<bool> &value)
{
    if (assignIfChanged(m_memorylist, value))
        emit memorylistChanged(value);
}

void BaseTextBarcode::setSeriestextlist(const QStringList &value)
{
    if (assignIfChanged(m_seriestextlist, value))
        emit seriestextlistChanged(value);
}

void BaseTextBarcode::setDateformatlist(const QList<int> &value)
{
    if (assignIfChanged(m_dateformatlist, value))
        emit dateformatlistChanged(value);
}

void BaseTextBarcode::setYearlist(const QList<int> &value)
{
    if (assignIfChanged(m_yearlist, value))
        emit yearlistChanged(value);
}

void BaseTextBarcode::setMonthlist(const QList<int> &value)
{
    if (assignIfChanged(m_monthlist, value))
        emit monthlistChanged(value);
}

void BaseTextBarcode::setDaylist(const QList<int> &value)
{
    if (assignIfChanged(m_daylist, value))
        emit daylistChanged(value);
}

void BaseTextBarcode::setTimeformatlist(const QList<int> &value)
{
    if (assignIfChanged(m_timeformatlist, value))
        emit timeformatlistChanged(value);
}

void BaseTextBarcode::setHourlist(const QList<int> &value)
{
    if (assignIfChanged(m_hourlist, value))
        emit hourlistChanged(value);
}

void BaseTextBarcode::setMinutelist(const QList<int> &value)
{
    if (assignIfChanged(m_minutelist, value))
        emit minutelistChanged(value);
}

void BaseTextBarcode::setSecondlist(const QList<int> &value)
{
    if (assignIfChanged(m_secondlist, value))
        emit secondlistChanged(value);
}

// The 0.01 tolerance is checked on the raw value, before clamping. With 6.0 stored, 6.005 is
// ignored. A value of 0.4 is stored as kMinFontSize, 1.0, and a second 0.4 then emits nothing
// because 1.0 is already held.
void BaseTextBarcode::setFontsize(double value)
{
    if (std::fabs(value - m_fontsize) <= 0.01)
        return;
    const double stored = value < kMinFontSize ? kMinFontSize : value;
    if (assignIfChanged(m_fontsize, stored))
        emit fontsizeChanged(stored);
}

// Content is rebuilt and firstcreate cleared before textlistChanged goes out, so listeners see the
// refreshed item; an unchanged list does none of this.
void BaseTextBarcode::setTextlist(const QStringList &value)
{
    if (!assignIfChanged(m_textlist, value))
        return;
    updateContent();
    setFirstcreate(false);
    emit textlistChanged(value);
}

// chooseDataColumn runs while m_datasourcelist still holds the old kinds. Its setTextlist call
// refreshes the content and emits textlistChanged before datasourcelistChanged. An identical list
// skips both.
void BaseTextBarcode::setDatasourcelist(const QList<int> &value)
{
    if (m_datasourcelist == value)
        return;
    chooseDataColumn(value);
    m_datasourcelist = value;
    emit datasourcelistChanged(value);
}

void BaseTextBarcode::setShareFieldNameList(const QStringList &value)
{
    if (m_sharefieldnamelist == value) {
        // Setting the same names again is how the panel asks for the current
        // segment's text to be shared out.
        syncShareFieldText(m_textlist);
        return;
    }
    // A new list is stored without syncing any text; the sync only runs when the stored list is
    // written again.
    m_sharefieldnamelist = value;
    emit sharefiedldlistNameChanged(value);
}

// Slot form of setSeriestextlist, with the same change-only emission.
void BaseTextBarcode::seriesTextListSlot(const QStringList &value)
{
    setSeriestextlist(value);
}

// ---- data columns and shared fields ---------------------------------------------

void BaseTextBarcode::chooseDataColumn(const QList<int> &kinds)
{
    // A segment that just became a data column without one takes the first
    // column of the current data file and its first value.
    DatabaseManager *sources = DatabaseManager::instance();
    // These are the columns of the current data file, keyed by column name. With no columns,
    // nothing is filled and neither list is written.
    const QMap<QString, QStringList> columns = sources->getMapColumnData(sources->getCurrentId());
    if (columns.isEmpty())
        return;
    QStringList texts = m_textlist;
    QStringList columnKeys = m_currentdatalist;
    // Filling needs textlist and currentdatalist to be as long as the new kinds list. On a length
    // mismatch, both are written back unchanged, which the change-only setters ignore.
    if (texts.size() == kinds.size() && columnKeys.size() == kinds.size()) {
        for (int i = 0; i < kinds.size() && i < columnKeys.size(); ++i) {
            // Only the current segment is filled, and only when its new kind is 1 and it has no
            // column yet. Example: kinds {0,1}, currentindex 1, column keys {"",""}, and columns
            // Name→[A] and Code→[7,8]. QMap orders its keys, so segment 1 gets key "Code" and text
            // "7".
            if (kinds.at(i) != 1 || i != m_currentindex || !columnKeys.at(i).isEmpty())
                continue;
            columnKeys[i] = columns.firstKey();
            // An empty column still sets the key but leaves the segment's text as it was.
            if (!columns.first().isEmpty())
                texts[i] = columns.first().first();
        }
    }
    // The column key is written first, so it is already in place when setTextlist runs
    // updateContent.
    setCurrentdatalist(columnKeys);
    setTextlist(texts);
}

void BaseTextBarcode::updateShareFieldDataSource(const QStringList &shareFieldNames)
{
    // The names come from the argument, not from m_sharefieldnamelist. The current index must be
    // valid both in them and in m_datasourcelist, or nothing happens, not even the text sync.
    const int i = m_currentindex;
    if (i < 0 || i >= shareFieldNames.size() || i >= m_datasourcelist.size())
        return;
    const QObject *paper = getPaperItem();
    // Without a paper, a default ShareFieldProperty is searched instead.
    const ShareFieldProperty fields =
        paper ? paper->property(kShareFieldListProperty).value<ShareFieldProperty>() : ShareFieldProperty();
    // The field is matched by name. Its kind becomes the current segment's kind through
    // setDatasourcelist, which may in turn fill a data column through chooseDataColumn.
    const int field = fields.names.indexOf(shareFieldNames.at(i));
    if (field >= 0 && field < fields.kinds.size()) {
        QList<int> kinds = m_datasourcelist;
        kinds[i] = fields.kinds.at(field);
        setDatasourcelist(kinds);
    }
    // The sync reads the field name from m_sharefieldnamelist, which may differ from the names
    // passed in. updateContent runs even when nothing changed.
    syncShareFieldText(m_textlist);
    updateContent();
}

void BaseTextBarcode::syncShareFieldText(const QStringList &texts)
{
    // value() returns an empty string past a list's end. A missing name stops the sync, while a
    // missing text is shared out as empty.
    const QString text = texts.value(m_currentindex);
    const QString name = m_sharefieldnamelist.value(m_currentindex);
    const auto *paper = dynamic_cast<PaperItem *>(getPaperItem());
    if (name.isEmpty() || !paper)
        return;
    // Each other qualifying item under the paper takes the text at the first position where its
    // own sharefieldnamelist holds the same name. Items without that name, or whose textlist is
    // too short for that position, are skipped.
    for (QGraphicsItem *candidate : paper->getAllChildItems()) {
        QGraphicsObject *other = candidate->toGraphicsObject();
        if (!other || other == this || !sharesFields(other))
            continue;
        const int position = other->property("sharefieldnamelist").toStringList().indexOf(name);
        QStringList otherTexts = other->property("textlist").toStringList();
        if (position < 0 || position >= otherTexts.size())
            continue;
        otherTexts[position] = text;
        // For a BaseTextBarcode, this write runs its setTextlist, which refreshes its content and
        // does not sync onward, so the pass does not recurse.
        other->setProperty("textlist", otherTexts);
    }
}

// ---- size -------------------------------------------------------------------------

QFont BaseTextBarcode::textFont(double pointSize) const
{
    const QString family = FontFamilyCache::installedOr(m_fontfamily, kDefaultFamily);
    QFont font;
    // Unlike editorFont, the family here is the resolved installed one, followed by a single
    // fallback family.
    font.setFamily(family + QStringLiteral(",宋体"));
    font.setPointSizeF(pointSize);
    // 75 and 50 are Qt's Bold and Normal weights.
    font.setWeight(m_fontbold ? 75 : 50);
    font.setItalic(m_fontitalic);
    font.setUnderline(m_fontunderline);
    font.setStrikeOut(m_fontstrikeout);
    // fontletterspacing is a dynamic property not declared on this class. When it is unset, the
    // invalid QVariant converts to 0, which means no extra spacing.
    font.setLetterSpacing(QFont::AbsoluteSpacing, property("fontletterspacing").toDouble());
    return font;
}

void BaseTextBarcode::adjustSizeToText()
{
    // Only itemtype 5 fits its size to the text; every other kind keeps its w and h.
    if (itemtype() != 5)
        return;
    const QString text = displayedText();
    // A single line is measured by the virtual getTextSize, which a subclass may override, and can
    // yield fractional sizes.
    if (!text.contains(QLatin1Char('\n'))) {
        const QSizeF size = getTextSize(text);
        setW(size.width());
        setH(size.height());
        return;
    }
    // With several lines, the width is the widest line and the height is that of the whole text,
    // each laid out by the style in an empty rectangle. For "ab\ncdef", the width is that of
    // "cdef" and the height spans both lines.
    const QFontMetrics metrics(textFont(m_fontsize));
    const QStyle *style = QApplication::style();
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, style->itemTextRect(metrics, QRect(), flags, true, line).width());
    // These sizes are whole pixels, because they come from QRect.
    setW(widest);
    setH(style->itemTextRect(metrics, QRect(), flags, true, text).height());
}

// ---- in-place editing --------------------------------------------------------------

void BaseTextBarcode::onKeyPressEvent(QKeyEvent *event)
{
    // Relays a scene key event to the open editor, which openTextEditor connects to this signal.
    emit onKeyPressEventSignal(event);
}

void BaseTextBarcode::onKeyReleaseEvent(QKeyEvent *event)
{
    emit onKeyReleaseEventSignal(event);
}

// A focus-out only arms the 100 ms timer. Another focus-out within that time restarts the
// countdown, and a direct finishTextEdit call stops it.
void BaseTextBarcode::textEditFocusOutSlot()
{
    m_finishTimer.start();
}

// Commits every open editor in the scene except the one owned by except, then shows every hidden
// BaseItem other than except.
void BaseTextBarcode::finishOpenEditors(QGraphicsScene *scene, const BaseTextBarcode *except)
{
    if (!scene)
        return;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item->toGraphicsObject();
        auto *owner = object ? qobject_cast<BaseTextBarcode *>(object) : nullptr;
        if (owner && owner != except && owner->m_textEditor)
            owner->finishTextEdit();
    }
    // The item list is read again, so the editors removed and deleted by the first pass are not in
    // it. Any hidden BaseItem is shown, whatever hid it.
    for (QGraphicsItem *item : scene->items()) {
        QGraphicsObject *object = item->toGraphicsObject();
        if (object && object != except && qobject_cast<BaseItem *>(object) && !object->isVisible())
            object->show();
    }
}

void BaseTextBarcode::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    // An edit still open anywhere is committed to the item that opened it first.
    finishOpenEditors(scene(), nullptr);
    // In a preview, open edits are committed but no new one is opened.
    if (isPreview())
        return;
    // An editor left over after the commit above is dropped without its text being applied.
    if (m_textEditor) {
        BaseTextItem *stale = m_textEditor;
        m_textEditor = nullptr;
        delete stale;
    }
    openTextEditor();
}

QFont BaseTextBarcode::editorFont() const
{
    // The editor's family string is the item's own family, then a comma when that family is
    // non-empty, then the fallback families. The size is the raw m_fontsize, with no
    // installed-font check, unlike textFont.
    QFont font;
    const QString separator = m_fontfamily.isEmpty() ? QString() : QStringLiteral(",");
    font.setFamily(m_fontfamily + separator + kFallbackFamilies);
    font.setPointSizeF(m_fontsize);
    font.setWeight(m_fontbold ? 75 : 50);
    font.setItalic(m_fontitalic);
    font.setUnderline(m_fontunderline);
    font.setStrikeOut(m_fontstrikeout);
    font.setLetterSpacing(QFont::AbsoluteSpacing, property("fontletterspacing").toDouble());
    return font;
}

void BaseTextBarcode::openTextEditor()
{
    // Only fixed texts and serials are typed; data, date and time segments are not.
    const int kind = m_datasourcelist.value(m_currentindex, -1);
    auto *paper = dynamic_cast<QGraphicsItem *>(getPaperItem());
    // value(m_currentindex, -1) turns an out-of-range current index into -1, so no editor opens.
    // No editor opens either for an item without a paper or a scene.
    if ((kind != 0 && kind != 2) || !paper || !scene())
        return;
    // The item stays hidden until finishTextEdit shows it again, so only the editor is seen during
    // the edit.
    hide();

    // The editor is a child of the paper, not of this item, so it is not hidden along with the
    // item; m_textEditor holds it only through a QPointer.
    auto *editor = new BaseTextItem(paper);
    editor->setObjectName(QStringLiteral("BaseTextItem"));
    m_textEditor = editor;
    connect(editor, &BaseTextItem::focusOutSignal, this, &BaseTextBarcode::textEditFocusOutSlot);
    // Key events reach the editor only through this relay. The relay exists only when the
    // constructor could connect to a GraphicsScene.
    connect(this, &BaseTextBarcode::onKeyPressEventSignal, editor, &BaseTextItem::onKeyPressEventSlot);
    connect(this, &BaseTextBarcode::onKeyReleaseEventSignal, editor, &BaseTextItem::onKeyReleaseEventSlot);
    editor->setPlainText(m_textlist.value(m_currentindex));
    editor->setFont(editorFont());
    editor->setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
    // Moving to the end and then selecting the whole document leaves all the text selected, so
    // typing replaces the segment.
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.select(QTextCursor::Document);
    editor->setTextCursor(cursor);
    editor->setBackground(true);
    // Placement comes after the text and font are set, because the centring uses the editor's
    // resulting size.
    placeEditor(editor);
    // The z value is one more than the scene's item count. This lifts the editor above every item
    // whose z is no higher than that count.
    editor->setZValue(scene()->items().size() + 1);
    editor->setTextInteractionFlags(Qt::TextEditorInteraction);
    editor->setFocus();
    editor->setSelected(true);
    editor->setActive(true);
}

void BaseTextBarcode::placeEditor(BaseTextItem *editor) const
{
    // The rotation origin is the editor's scene top-left, in the editor's own coordinates.
    // Rotating comes before centring because rotation changes the editor's scene bounding
    // rectangle.
    editor->setTransformOriginPoint(editor->mapFromScene(editor->sceneBoundingRect().topLeft()));
    editor->setRotation(NumberGuard::truncated(rotation()));
    // Example: with the item's centre at (50,20) and the rotated editor's centre at (30,10), the
    // editor moves by (20,10), so the two share a centre.
    const QPointF shift = sceneBoundingRect().center() - editor->sceneBoundingRect().center();
    editor->moveBy(shift.x(), shift.y());
}

void BaseTextBarcode::finishTextEdit()
{
    // Stopping the timer first keeps a pending timeout from firing again after this direct call.
    m_finishTimer.stop();
    BaseTextItem *editor = m_textEditor;
    if (!editor)
        return;
    // The signal is disconnected before hiding, so the focus loss caused by hiding and removing
    // the editor does not rearm the timer.
    disconnect(editor, &BaseTextItem::focusOutSignal, this, &BaseTextBarcode::textEditFocusOutSlot);
    const QString text = editor->toPlainText();
    // The text goes to the scene together with the item and the segment index; the segment list
    // itself is not written here.
    emit onEditFocusOutTextChanged(this, m_currentindex, text);
    editor->hide();
    show();
    setSelected(true);
    // m_textEditor is cleared before the editor is removed and deleted, so nothing reaches the
    // editor through this member during teardown.
    m_textEditor = nullptr;
    if (QGraphicsScene *editorScene = editor->scene())
        editorScene->removeItem(editor);
    delete editor;
}
