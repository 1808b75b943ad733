/*
 * Implements a text label item whose text is built from parallel per-segment lists, where each
 * segment has a data-source kind. Kind 1 reads a database column, kind 2 shows a serial number,
 * kind 3 shows a date and kind 4 shows a time. Setters store a value and emit a change signal only
 * when it differs. The constructor routes every layout-affecting signal to updateTextLayout, and
 * initProperty later connects reaction slots that keep width, height, letter spacing, stretch and
 * font size consistent with the alignment mode. Quiet writers change one property with its own
 * reaction slot left out, so reactions don't feed back into each other. Painting draws a prepared
 * screen or output layout, scaled horizontally by the stretch.
 */
#include "TextItem.h"

#include "NumberGuard.h"
#include "SegmentTexts.h"

#include "DataController.h"
#include "DatabaseManager.h"
#include "FontFamilyCache.h"
#include "FormattedText.h"
#include "GraphicsScene.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "TextLayout.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QThread>
#include <QTransform>
#include <algorithm>
#include <iterator>

namespace {

// Fallback family for getFontBySize, and the family getDefaultSize always measures with.
const QString kDefaultFamily = QStringLiteral("微软雅黑");
const QLatin1Char kLineBreak('\n');

// Returns true only on a real change, so each setter built on it emits its signal once per new
// value and never for a repeated one.
template <class T> bool assignIfChanged(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// The document keys of a text item, in the order the document writes them.
// clang-format off
const char *const kPersistedNames[] = {
    "itemtype", "l", "t", "w", "h", "lock", "hormirror", "zvalue", "rotate",
    "fontfamily", "fontsize", "fontbold", "fontitalic", "fontunderline", "fontstrikeout",
    "fontletterspacing", "linespacing", "stretch", "blackground", "alignment",
    "ellipse", "startposition", "textlength",
    "textlist", "datasource", "currentdata", "addorsub", "repeat", "interval", "memory",
    "dateformat", "year", "month", "day", "timeformat", "hour", "minute", "second",
};
// clang-format on

bool isWrappedMode(int alignment)
{
    // Treats every value from AlignLeftWrapped to AlignRightWrapped as wrapped, so
    // AlignCentredWrapped has to lie between the two.
    return alignment >= TextItem::AlignLeftWrapped && alignment <= TextItem::AlignRightWrapped;
}

} // namespace

TextItem::TextItem(QGraphicsItem *parent) : BaseTextBarcode(parent)
{
    // Connected here rather than in connectChangeSlots, so mirroring reacts even before
    // initProperty runs.
    connect(this, &TextItem::hormirrorChanged, this, &TextItem::hormirrorChangedSlot);
    // Everything the laid-out text depends on.
    const char *const layoutInputs[] = {
        SIGNAL(textlistChanged(QStringList)),
        SIGNAL(fontfamilyChanged(QString)),
        SIGNAL(fontsizeChanged(double)),
        SIGNAL(fontboldChanged(bool)),
        SIGNAL(fontitalicChanged(bool)),
        SIGNAL(fontunderlineChanged(bool)),
        SIGNAL(fontstrikeoutChanged(bool)),
        SIGNAL(fontletterspacingChanged(double)),
        SIGNAL(linespacingChanged(double)),
        SIGNAL(stretchChanged(int)),
        SIGNAL(alignmentChanged(int)),
        SIGNAL(wChanged(double)),
        SIGNAL(hChanged(double)),
    };
    // Connected before any reaction slot, so for a shared signal such as wChanged the layout is
    // rebuilt first and then rebuilt again by whatever the reaction changes.
    for (const char *signal : layoutInputs)
        connect(this, signal, this, SLOT(updateTextLayout()));
    // Builds the first layout from the default properties, so both layout pointers are filled
    // before a first paint.
    updateTextLayout();
}

TextItem::~TextItem() = default;

QString TextItem::placeholderText()
{
    // Translated text that getDefaultSize measures to size a new, empty item.
    return tr("Please Input Content");
}

// ---- set-up -------------------------------------------------------------------------

void TextItem::initProperty(const TextItemProperty &rec, bool createdByTool)
{
    // While this is set, updateTextLayout returns at once, so none of the setters below rebuilds
    // the layout from a half-applied record; the reaction slots are not connected yet either.
    m_settingUp = true;
    setItemtype(rec.itemtype);
    setLock(rec.lock);
    setHormirror(rec.hormirror);
    setItemRotation(rec.rotate);
    setPos(rec.l, rec.t);

    setFontfamily(rec.fontfamily);
    setAlignment(rec.alignment);
    setW(rec.w);
    setH(rec.h);
    setZValue(rec.zvalue);
    setFirstcreate(rec.firstcreate);

    setFontsize(rec.fontsize);
    setFontbold(rec.fontbold);
    setFontitalic(rec.fontitalic);
    setFontunderline(rec.fontunderline);
    setFontstrikeout(rec.fontstrikeout);
    setFontletterspacing(rec.fontletterspacing);
    // A fit-to-width record without positive spacing gets spacing derived from its width;
    // setFontletterspacing still refuses a negative value wider than the content.
    if (rec.alignment == AlignFitToWidth && rec.fontletterspacing <= 0)
        setFontletterspacing(getLetterSpacingByWidth(rec.w));

    setLinespacing(rec.linespacing);
    setStretch(rec.stretch);
    setBlackground(rec.blackground);
    setEllipse(rec.ellipse);
    setStartposition(rec.startposition);
    setTextlength(rec.textlength);

    // All the parallel segment lists are in place before the date and time texts below are
    // recomputed from them.
    applySegmentLists(rec);

    // Persisted under the same key order as kPersistedNames.
    m_persistNames = textPersistedNames();

    // A document shows today's date and time, not the ones it was saved with.
    QStringList texts = rec.textlist;
    // Runs only over indices present in both lists; QList::value returns 0 for any index missing
    // from the format or offset lists.
    for (int i = 0; i < rec.datasourcelist.size() && i < texts.size(); ++i) {
        const int kind = rec.datasourcelist.at(i);
        if (kind == 3)
            texts[i] = dateText(rec.dateformatlist.value(i), rec.yearlist.value(i), rec.monthlist.value(i),
                                rec.daylist.value(i));
        else if (kind == 4)
            texts[i] = timeText(rec.timeformatlist.value(i), rec.hourlist.value(i), rec.minutelist.value(i),
                                rec.secondlist.value(i));
    }
    setTextlist(texts);
    // The record's texts are the item's first text, not a change of it.
    setFirstcreate(rec.firstcreate);
    // A first-created item starts its serial list at "001"; a loaded one takes its current texts
    // as the serial values.
    setSeriestextlist(rec.firstcreate ? QStringList{QStringLiteral("001")} : texts);

    // Connected only now, so the record's width, height and font values are stored as saved
    // instead of making the item resize itself.
    connectChangeSlots();
    m_settingUp = false;
    // Content and layout are built once, from the finished property set.
    updateContent();
    updateTextLayout();
    m_createdByTool = createdByTool;
}

QList<const char *> TextItem::textPersistedNames()
{
    // Returns a fresh list copied from the static array, so callers may change it freely.
    return QList<const char *>(std::begin(kPersistedNames), std::end(kPersistedNames));
}

void TextItem::connectChangeSlots()
{
    connect(this, &BaseItem::wChanged, this, &TextItem::wChangedSlot);
    connect(this, &BaseItem::hChanged, this, &TextItem::hChangedSlot);
    connect(this, &BaseTextBarcode::fontfamilyChanged, this, &TextItem::fontFamilyChangedSlot);
    connect(this, &BaseTextBarcode::fontsizeChanged, this, &TextItem::fontSizeChangedSlot);
    connect(this, &BaseTextBarcode::fontboldChanged, this, &TextItem::fontBoldChangedSlot);
    connect(this, &BaseTextBarcode::fontitalicChanged, this, &TextItem::fontItalicChangedSlot);
    connect(this, &BaseTextBarcode::fontunderlineChanged, this, &TextItem::fontUnderlineChangedSlot);
    connect(this, &BaseTextBarcode::fontstrikeoutChanged, this, &TextItem::fontStrikeoutChangedSlot);
    connect(this, &TextItem::fontletterspacingChanged, this, &TextItem::fontLetterSpacingChangedSlot);
    connect(this, &TextItem::linespacingChanged, this, &TextItem::lineSpacingChangedSlot);
    connect(this, &TextItem::stretchChanged, this, &TextItem::stretchChangedSlot);
    connect(this, &TextItem::blackgroundChanged, this, &TextItem::blackgroundChangedSlot);
    connect(this, &TextItem::alignmentChanged, this, &TextItem::alignmentChangedSlot);
    // A direct connection runs textListChangedSlot at once in the emitting thread, also when a
    // worker thread sets the texts; rereadPanel then skips the panel.
    connect(this, &BaseTextBarcode::textlistChanged, this, &TextItem::textListChangedSlot,
            Qt::DirectConnection);
    connect(this, &BaseTextBarcode::datasourcelistChanged, this, &TextItem::dataSourceListChangedSlot);
    connect(this, &BaseTextBarcode::currentdatalistChanged, this, &TextItem::currentDataListChangedSlot);
    connect(this, &BaseTextBarcode::addorsublistChanged, this, &TextItem::addOrSubListChangedSlot);
    connect(this, &BaseTextBarcode::repeatlistChanged, this, &TextItem::repeatListChangedSlot);
    connect(this, &BaseTextBarcode::intervallistChanged, this, &TextItem::intervalListChangedSlot);
    connect(this, &BaseTextBarcode::dateformatlistChanged, this, &TextItem::dateFormatListChangedSlot);
    connect(this, &BaseTextBarcode::yearlistChanged, this, &TextItem::yearListChangedSlot);
    connect(this, &BaseTextBarcode::monthlistChanged, this, &TextItem::monthListChangedSlot);
    connect(this, &BaseTextBarcode::daylistChanged, this, &TextItem::dayListChangedSlot);
    connect(this, &BaseTextBarcode::timeformatlistChanged, this, &TextItem::timeFormatListChangedSlot);
    connect(this, &BaseTextBarcode::hourlistChanged, this, &TextItem::hourListChangedSlot);
    connect(this, &BaseTextBarcode::minutelistChanged, this, &TextItem::minuteListChangedSlot);
    connect(this, &BaseTextBarcode::secondlistChanged, this, &TextItem::secondListChangedSlot);
    connect(this, &BaseTextBarcode::sharefiedldlistNameChanged, this,
            &TextItem::sharefiedldlistNameChangedSlot);
}

// ---- own properties -----------------------------------------------------------------------

void TextItem::setFontletterspacing(double value)
{
    // A spacing that pulls the characters together by more than the whole width is refused.
    if (value < 0 && -value > getContentRect().width())
        return;
    // For example, with a content width of 100, a spacing of -120 is ignored while -80 is stored
    // and emitted.
    if (assignIfChanged(m_fontletterspacing, value))
        emit fontletterspacingChanged(value);
}

void TextItem::setLinespacing(double value)
{
    if (assignIfChanged(m_linespacing, value))
        emit linespacingChanged(value);
}

void TextItem::setStretch(int value)
{
    if (assignIfChanged(m_stretch, value))
        emit stretchChanged(value);
}

void TextItem::setBlackground(bool value)
{
    if (assignIfChanged(m_blackground, value))
        emit blackgroundChanged(value);
}

void TextItem::setHormirror(bool value)
{
    if (assignIfChanged(m_hormirror, value))
        emit hormirrorChanged(value);
}

void TextItem::setAlignment(int value)
{
    // Setting the same mode again does nothing, so alignmentChangedSlot is not re-run.
    if (value == m_alignment)
        return;
    // Leaving the size of the text: the width becomes that of its one line.
    if (m_alignment == AlignFitToText && m_stretch == 100)
        setWQuietly(styleLineWidth());
    // The width is written quietly before the mode changes, so wChangedSlot does not react to it
    // as a fit-to-text resize.
    m_alignment = value;
    emit alignmentChanged(value);
}

// Measures the displayed text through the application style with integer metrics, using the family
// as stored and without the installed-family fallback; the result is a whole-pixel width.
double TextItem::styleLineWidth() const
{
    QFont font;
    font.setFamily(fontfamily());
    font.setPointSizeF(fontsize());
    font.setWeight(fontbold() ? 75 : 50);
    font.setItalic(fontitalic());
    font.setUnderline(fontunderline());
    font.setStrikeOut(fontstrikeout());
    font.setLetterSpacing(QFont::AbsoluteSpacing, m_fontletterspacing);
    return QApplication::style()
        ->itemTextRect(QFontMetrics(font), QRect(), Qt::AlignCenter, true, displayedText())
        .width();
}

void TextItem::setEllipse(bool value)
{
    if (assignIfChanged(m_ellipse, value))
        emit ellipseChanged(value);
}

void TextItem::setStartposition(double value)
{
    if (assignIfChanged(m_startposition, value))
        emit startpositionChanged(value);
}

void TextItem::setTextlength(double value)
{
    if (assignIfChanged(m_textlength, value))
        emit textlengthChanged(value);
}

// ---- fonts and measurements -----------------------------------------------------------------

QFont TextItem::getItemFont() const
{
    return textFont(fontsize());
}

// The same style settings as the item font at an arbitrary size, with bold mapped to weight 75 and
// normal to 50, and no letter spacing set.
QFont TextItem::getFontBySize(double size) const
{
    QFont font;
    font.setFamily(FontFamilyCache::installedOr(fontfamily(), kDefaultFamily));
    font.setPointSizeF(size);
    font.setWeight(fontbold() ? 75 : 50);
    font.setItalic(fontitalic());
    font.setUnderline(fontunderline());
    font.setStrikeOut(fontstrikeout());
    return font;
}

// With no text the bounding rectangle has zero height; the metrics' line height is used instead,
// so a one-line item never measures as flat.
QRectF TextItem::getTextRect(double pointSize, double spacing) const
{
    QFont font = getItemFont();
    font.setPointSizeF(pointSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QFontMetricsF metrics(font);
    QRectF rect = metrics.boundingRect(QRectF(), Qt::AlignCenter, displayedText());
    if (rect.height() == 0)
        rect.setHeight(metrics.height());
    return rect;
}

// Stretch is forced to 100 so the advance is the unstretched width that getStretchByWidth compares
// against.
double TextItem::advanceWidth() const
{
    QFont font = getItemFont();
    font.setStretch(100);
    return QFontMetricsF(font).horizontalAdvance(displayedText());
}

// Spreads the spare width over the gaps between characters. For example, width 120, text width 100
// and 5 characters give (120 - 100) / 4 = 5; one character takes all 20. Spacing never goes
// negative: a box narrower than the text, or text with no width, gives 0.
double TextItem::getLetterSpacingByWidth(double width) const
{
    const double textWidth = getTextRect(fontsize(), 0).width();
    if (width < textWidth || textWidth <= 0)
        return 0;
    const int characters = displayedText().size();
    return characters < 2 ? width - textWidth : (width - textWidth) / (characters - 1);
}

// Stretch in percent that makes the natural width fill the box, truncated. For example, a natural
// width of 80 and a box of 100 give 125. A natural width of 0 is replaced by 1 to avoid dividing
// by zero.
int TextItem::getStretchByWidth(double width) const
{
    double natural = advanceWidth() - m_fontletterspacing;
    if (natural == 0)
        natural = 1;
    return NumberGuard::truncated(100 * width / natural);
}

// Scales the point size by target height over the measured ink height. For example, size 10, ink
// height 20 and target 30 give 15. The ink height is truncated to whole pixels before dividing.
double TextItem::getFontSizeByHeight(double height) const
{
    QFont font = getItemFont();
    font.setStretch(100);
    const int lineHeight = NumberGuard::truncated(QFontMetricsF(font).boundingRect(displayedText()).height());
    // An empty text has no ink to measure: the size stays.
    if (lineHeight <= 0)
        return font.pointSizeF();
    return font.pointSizeF() * height / lineHeight;
}

// Wrapped modes include letter and line spacing through CoreMethod::getFontHeight; other modes
// wrap anywhere inside the width widened by one spacing.
double TextItem::getTextHeight(double width) const
{
    const QString text = displayedText();
    if (isWrappedMode(m_alignment))
        return CoreMethod::getFontHeight(width, getItemFont(), m_fontletterspacing, m_linespacing, text);
    const QRectF area(0, 0, width + m_fontletterspacing, 0);
    return QFontMetricsF(getItemFont()).boundingRect(area, Qt::TextWrapAnywhere, text).height();
}

// Width comes from the style's integer text rectangle, and height from the point size converted at
// the paper's font dpi, which is 0 when the item has no paper.
QSizeF TextItem::getTextSize(const QString &text) const
{
    const QFont font = getFontBySize(fontsize());
    const QRect line = QApplication::style()->itemTextRect(QFontMetrics(font), QRect(),
                                                           Qt::AlignLeft | Qt::AlignTop, true, text);
    const QObject *paper = getPaperItem();
    const double fontDpi = paper ? paper->property("fontdpi").toDouble() : 0;
    return QSizeF(line.width(), UnitConversion::fontPointSizeToPixel(font.pointSizeF(), fontDpi));
}

// Smallest size a resize may reach for the current mode, measured in paper pixels through
// paperDpi.
QSizeF TextItem::getMinimumSize() const
{
    const double oneMM = UnitConversion::itemMMToPixel(1, paperDpi());
    if (isWrappedMode(m_alignment)) {
        if (m_fontletterspacing >= 0)
            return QSizeF(oneMM, oneMM);
        const int characters = displayedText().size();
        // With negative spacing the floor is the average character advance plus the overlap. For
        // example, an advance of 50 over 5 characters with spacing -2 gives 10 + 2 = 12.
        const double average =
            characters > 0 ? NumberGuard::truncated(advanceWidth()) / double(characters) : oneMM;
        return QSizeF(average - m_fontletterspacing, oneMM);
    }
    if (m_alignment == AlignFitToWidth || m_alignment == AlignFitToText) {
        const QRectF onePoint = getTextRect(1.0, m_fontletterspacing);
        // Fit modes keep at least the height of the text at one point; negative spacing uses one
        // millimetre as the width floor.
        return QSizeF(m_fontletterspacing < 0 ? oneMM : onePoint.width(), onePoint.height());
    }
    return QSizeF(0, 0);
}

// Depends only on the placeholder at a fixed 9-point default font, never on the item's own font.
QSizeF TextItem::getDefaultSize() const
{
    QFont font(kDefaultFamily);
    font.setPointSizeF(9.0);
    font.setWeight(50);
    font.setItalic(false);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return QFontMetricsF(font).boundingRect(QRectF(), Qt::TextSingleLine, placeholderText()).size();
}

// ---- reactions ----------------------------------------------------------------------------------

void TextItem::setStretchQuietly(int value)
{
    // Each quiet setter changes a value through its ordinary setter while naming the reaction slot
    // to keep out, so for instance a stretch derived from a width doesn't start a fresh width
    // reaction.
    writeQuietly(this, &TextItem::stretchChanged, &TextItem::stretchChangedSlot, [&] { setStretch(value); });
}

void TextItem::setLetterSpacingQuietly(double value)
{
    writeQuietly(this, &TextItem::fontletterspacingChanged, &TextItem::fontLetterSpacingChangedSlot,
                 [&] { setFontletterspacing(value); });
}

void TextItem::setWQuietly(double value)
{
    writeQuietly(this, &BaseItem::wChanged, &TextItem::wChangedSlot, [&] { setW(value); });
}

void TextItem::setHQuietly(double value)
{
    writeQuietly(this, &BaseItem::hChanged, &TextItem::hChangedSlot, [&] { setH(value); });
}

// The key is passed to the properties panel as a Latin-1 name, and the flag is passed along with
// it.
void TextItem::rereadPanel(const char *key, bool enabled)
{
    // Job and export labels are filled on worker threads: the panel, a GUI
    // widget showing a design item, is never theirs to reread.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    if (ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget())
        panel->updatePropertyValue(QLatin1String(key), enabled);
}

QStringList TextItem::withoutLineBreaks(const QStringList &texts)
{
    // Removes only '\n'; any other line-end character stays in the text.
    QStringList result = texts;
    for (QString &text : result)
        text.remove(kLineBreak);
    return result;
}

// Fills the width with letter spacing when the text is narrower, and compresses with stretch when
// it is wider. For example, with w 120, text width 100 and 5 characters, spacing becomes 5 and
// stretch is capped at 100; with w 80, spacing is 0 and stretch becomes 100 * 80 / natural width.
void TextItem::fitLineToWidth()
{
    const double spacing = getLetterSpacingByWidth(w());
    setLetterSpacingQuietly(spacing > 0 ? spacing : 0);
    const QRectF line = getTextRect(fontsize(), spacing);
    int stretch = getStretchByWidth(w());
    if (spacing > 0 || stretch > 100)
        stretch = 100;
    setStretchQuietly(stretch);
    // Height follows the single line; it is set audibly, but hChangedSlot only acts in fit-to-text
    // mode.
    setH(line.height());
}

void TextItem::wChangedSlot(double width)
{
    // A previous width of 0 marks the first width the item gets, which is stored without any
    // reaction.
    if (m_previousWidth != 0) {
        if (isWrappedMode(m_alignment)) {
            // Narrower than one character on average would squeeze the text away.
            const int characters = displayedText().size();
            const double average =
                characters > 0 ? NumberGuard::truncated(advanceWidth()) / double(characters) : 0;
            if (width < average) {
                // The clamped width goes back through setW; the return leaves m_previousWidth and
                // the content to that call.
                setW(average);
                return;
            }
            setH(getTextHeight(width));
            rereadPanel("rect", true);
        } else if (m_alignment == AlignFitToWidth) {
            const double spacing = getLetterSpacingByWidth(width);
            setLetterSpacingQuietly(spacing);
            rereadPanel("fontletterspacing", false);
            // Stretch is reset to 100 first so spacing alone fills the box, and stretch only
            // compresses when the text is already too wide for zero spacing.
            setStretchQuietly(100);
            if (spacing <= 0) {
                setStretchQuietly(getStretchByWidth(width));
                rereadPanel("stretch", false);
            }
        } else if (m_alignment == AlignFitToText) {
            setStretchQuietly(getStretchByWidth(width));
            rereadPanel("stretch", true);
        }
    }
    m_previousWidth = width;
    updateContent();
}

void TextItem::hChangedSlot(double height)
{
    // Only fit-to-text turns a height drag into a font size; the size is written quietly so
    // fontSizeChangedSlot does not reset width and height to the new line.
    if (m_previousHeight != 0 && m_alignment == AlignFitToText) {
        writeQuietly(this, &BaseTextBarcode::fontsizeChanged, &TextItem::fontSizeChangedSlot,
                     [&] { setFontsize(getFontSizeByHeight(height)); });
        rereadPanel("fontsize", true);
        // After the size changes, stretch is recomputed so the unchanged width still holds the
        // text.
        setStretchQuietly(getStretchByWidth(w()));
        rereadPanel("stretch", true);
    }
    m_previousHeight = height;
    updateContent();
}

void TextItem::fontSizeChangedSlot(double size)
{
    if (isWrappedMode(m_alignment)) {
        setH(getTextHeight(w()));
    } else if (m_alignment == AlignFitToWidth) {
        fitLineToWidth();
        rereadPanel("fontletterspacing", false);
    } else if (m_alignment == AlignFitToText) {
        const QRectF line = getTextRect(size, m_fontletterspacing);
        // Width is the stretched line minus one trailing spacing. For example, stretch 150, line
        // width 40 and spacing 2 give 60 - 2 = 58.
        setWQuietly(m_stretch * line.width() / 100 - m_fontletterspacing);
        setHQuietly(line.height());
    }
    // This range spans the three wrapped modes and both fit modes, so only an unknown mode skips
    // the panel refresh.
    if (m_alignment >= AlignLeftWrapped && m_alignment <= AlignFitToText)
        rereadPanel("rect", true);
    updateContent();
}

void TextItem::fontFamilyChangedSlot(const QString &)
{
    // Outside fit-to-text a family change is handled like a size change; inside it only the width
    // is recomputed and the height is kept.
    if (m_alignment != AlignFitToText) {
        fontSizeChangedSlot(fontsize());
        return;
    }
    const QRectF line = getTextRect(fontsize(), m_fontletterspacing);
    // Here the line width is truncated to whole pixels before stretching, unlike
    // fontSizeChangedSlot.
    setWQuietly(NumberGuard::truncated(line.width()) * m_stretch / 100.0 - m_fontletterspacing);
    rereadPanel("rect", true);
    updateContent();
}

void TextItem::fontBoldChangedSlot(bool)
{
    // Bold, italic, underline and strike-out change the text's metrics the same way a size change
    // does, so each one reuses fontSizeChangedSlot.
    fontSizeChangedSlot(fontsize());
}

void TextItem::fontItalicChangedSlot(bool)
{
    fontSizeChangedSlot(fontsize());
}

void TextItem::fontUnderlineChangedSlot(bool)
{
    fontSizeChangedSlot(fontsize());
}

void TextItem::fontStrikeoutChangedSlot(bool)
{
    fontSizeChangedSlot(fontsize());
}

void TextItem::fontLetterSpacingChangedSlot(double spacing)
{
    if (isWrappedMode(m_alignment)) {
        setH(getTextHeight(w()));
        rereadPanel("rect", true);
    } else if (m_alignment == AlignFitToWidth || m_alignment == AlignFitToText) {
        // Both fit modes resize the width to the stretched line at the new spacing; only
        // fit-to-text takes off the trailing spacing.
        double width = m_stretch * getTextRect(fontsize(), spacing).width() / 100;
        if (m_alignment == AlignFitToText)
            width -= spacing;
        setWQuietly(width);
        rereadPanel("rect", true);
    }
    updateContent();
}

void TextItem::stretchChangedSlot(int stretch)
{
    if (isWrappedMode(m_alignment)) {
        setH(getTextHeight(w()));
        rereadPanel("rect", true);
    } else if (m_alignment == AlignFitToText) {
        // A width set by dragging already holds the trailing spacing.
        const double trailing = resizedByMouse() ? 0 : m_fontletterspacing;
        setWQuietly(stretch * getTextRect(fontsize(), m_fontletterspacing).width() / 100 - trailing);
        rereadPanel("rect", true);
    }
    updateContent();
}

void TextItem::lineSpacingChangedSlot(double)
{
    if (isWrappedMode(m_alignment)) {
        setH(getTextHeight(w()));
        rereadPanel("rect", true);
    }
    updateContent();
}

void TextItem::blackgroundChangedSlot(bool)
{
    updateContent();
}

void TextItem::hormirrorChangedSlot(bool mirrored)
{
    const QRectF bounds = boundingRect();
    const double degrees = rotation();
    // Rotation is cleared first so the mirror is composed onto an unrotated transform, then
    // restored truncated to whole degrees.
    setItemRotation(0);
    QTransform mirror = transform();
    mirror.translate(bounds.x(), bounds.y());
    // Turning 180 degrees about the Y axis at the bounds' origin flips the item horizontally;
    // mirroring again composes a second flip, which undoes the first.
    mirror.rotate(180, Qt::YAxis);
    mirror.translate(-bounds.x(), -bounds.y());
    setTransform(mirror);
    // Mirrored about its left edge, the item moves back over its old place.
    moveBy(mirrored ? w() : -w(), 0);
    setItemRotation(NumberGuard::truncated(degrees));
}

void TextItem::alignmentChangedSlot(int alignment)
{
    const QString text = displayedText();
    // An empty text leaves spacing and size untouched.
    if (text.isEmpty())
        return;
    // Read before the fit modes strip line breaks, so the line-spacing control still reflects the
    // text as it was.
    const bool hadLineBreak = text.contains(kLineBreak);
    // Every mode change starts from zero letter spacing before the mode's own sizing.
    setFontletterspacing(0);
    switch (alignment) {
    case AlignLeftWrapped:
    case AlignCentredWrapped:
    case AlignRightWrapped:
        setH(getTextHeight(w()));
        rereadPanel("rect", true);
        rereadPanel("fontletterspacing", true);
        rereadPanel("linespacing", alignment == AlignLeftWrapped || hadLineBreak);
        rereadPanel("stretch", false);
        break;
    case AlignFitToWidth:
        // Fit modes show one line only, so line breaks are dropped from every segment.
        setTextlist(withoutLineBreaks(textlist()));
        setLinespacing(0);
        fitLineToWidth();
        rereadPanel("rect", true);
        rereadPanel("textlist", true);
        rereadPanel("fontletterspacing", false);
        rereadPanel("linespacing", hadLineBreak);
        rereadPanel("stretch", false);
        break;
    case AlignFitToText: {
        setTextlist(withoutLineBreaks(textlist()));
        setStretchQuietly(100);
        const QRectF line = getTextRect(fontsize(), m_fontletterspacing);
        // Width and height are set audibly, so wChangedSlot and hChangedSlot react once the
        // stretch is back at 100.
        setW(line.width());
        setH(line.height());
        rereadPanel("textlist", true);
        rereadPanel("rect", true);
        rereadPanel("fontletterspacing", true);
        rereadPanel("linespacing", hadLineBreak);
        rereadPanel("stretch", true);
        break;
    }
    default:
        break;
    }
    updateContent();
    // Refreshes the panel for the whole selection, since the mode change can enable or disable
    // several controls.
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        ItemManager::getInstance()->showItemsProperty(scene->selectedItems());
}

void TextItem::textListChangedSlot(const QStringList &texts)
{
    // One preview refresh per serial segment.
    for (int kind : datasourcelist())
        if (kind == 2)
            rereadPanel("preview", true);
    const QString text = texts.join(QString());
    // An all-empty text returns before firstcreate is cleared, so the item is still treated as
    // new.
    if (text.isEmpty())
        return;
    if (text.contains(kLineBreak)) {
        if (m_alignment == AlignFitToWidth || m_alignment == AlignFitToText) {
            // Only the wrapping modes break lines.
            setAlignment(AlignLeftWrapped);
            rereadPanel("textalignment", true);
            rereadPanel("linespacing", true);
        }
    } else {
        rereadPanel("linespacing", false);
    }
    if (isWrappedMode(m_alignment)) {
        setH(getTextHeight(w()));
        rereadPanel("rect", true);
    } else if (m_alignment == AlignFitToWidth) {
        fitLineToWidth();
        rereadPanel("fontletterspacing", false);
        rereadPanel("rect", true);
    } else if (m_alignment == AlignFitToText) {
        const QRectF line = getTextRect(fontsize(), m_fontletterspacing);
        setWQuietly(m_stretch * line.width() / 100 - m_fontletterspacing);
        rereadPanel("rect", true);
    }
    // The first real text ends the item's first-created state.
    setFirstcreate(false);
    updateContent();
}

// ---- segments ----------------------------------------------------------------------------------

QString TextItem::documentVersion() const
{
    const QObject *paper = getPaperItem();
    // Empty when the item has no paper; it is passed on to SegmentTexts with each date or time.
    return paper ? paper->property("version").toString() : QString();
}

QString TextItem::dateText(int format, int years, int months, int days) const
{
    return SegmentTexts::clockText(SegmentTexts::Date, format, years, months, days, documentVersion());
}

QString TextItem::timeText(int format, int hours, int minutes, int seconds) const
{
    return SegmentTexts::clockText(SegmentTexts::Time, format, hours, minutes, seconds, documentVersion());
}

void TextItem::dataSourceListChangedSlot(const QList<int> &kinds)
{
    // Every per-segment list is expected to be as long as the kinds list; segments whose lists
    // don't match are left as they are.
    const int n = kinds.size();
    QStringList texts = textlist();
    const QStringList columns = currentdatalist();
    const int current = currentindex();
    const bool dateListsMatch = dateformatlist().size() == n && yearlist().size() == n &&
                                monthlist().size() == n && daylist().size() == n;
    const bool timeListsMatch = timeformatlist().size() == n && hourlist().size() == n &&
                                minutelist().size() == n && secondlist().size() == n;
    for (int i = 0; i < n; ++i) {
        const int kind = kinds.at(i);
        // A column is only read for the current segment, and only when texts and columns match the
        // kinds in length; an empty column name clears that segment.
        if (kind == 1 && i == current && texts.size() == n && columns.size() == n) {
            const QString column = columns.at(i);
            texts[i] = column.isEmpty() ? QString()
                                        : DataController::instance()->getCurrentText(
                                              DatabaseManager::instance()->getCurrentId(), column);
        } else if (kind == 3 && dateListsMatch && i < texts.size()) {
            texts[i] = dateText(dateformatlist().at(i), yearlist().at(i), monthlist().at(i), daylist().at(i));
        } else if (kind == 4 && timeListsMatch && i < texts.size()) {
            texts[i] =
                timeText(timeformatlist().at(i), hourlist().at(i), minutelist().at(i), secondlist().at(i));
        }
    }
    if (current >= 0 && current < n && kinds.at(current) == 2) {
        QStringList serials = seriestextlist();
        // Pads serials with "001" until the current index exists. For example, current 2 and one
        // serial give three serials.
        while (serials.size() <= current)
            serials.append(QStringLiteral("001"));
        if (current < texts.size())
            texts[current] = serials.at(current);
        setSeriestextlist(serials);
    }
    setTextlist(texts);
    updateContent();
}

void TextItem::recomputeDateTimeSegments(int kind, const QList<QList<int>> &group)
{
    // The group in its order: the format, then the three offsets.
    const int n = group.first().size();
    QStringList texts = textlist();
    const QList<int> kinds = datasourcelist();
    const bool sizesMatch =
        texts.size() == n &&
        std::all_of(group.begin(), group.end(), [n](const QList<int> &list) { return list.size() == n; });
    // If any list or the texts differ in length from the formats, no segment is recomputed, yet
    // the texts are still passed to setTextlist.
    if (sizesMatch) {
        for (int i = 0; i < kinds.size() && i < n; ++i) {
            if (kinds.at(i) != kind)
                continue;
            texts[i] = kind == 3 ? dateText(group[0].at(i), group[1].at(i), group[2].at(i), group[3].at(i))
                                 : timeText(group[0].at(i), group[1].at(i), group[2].at(i), group[3].at(i));
        }
    }
    setTextlist(texts);
    rereadPanel("textlist", true);
}

// Each date and time slot passes its new list in that list's place in the group and reads the
// other three from their getters.
void TextItem::dateFormatListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(3, {values, yearlist(), monthlist(), daylist()});
}

void TextItem::yearListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(3, {dateformatlist(), values, monthlist(), daylist()});
}

void TextItem::monthListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(3, {dateformatlist(), yearlist(), values, daylist()});
}

void TextItem::dayListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(3, {dateformatlist(), yearlist(), monthlist(), values});
}

void TextItem::timeFormatListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(4, {values, hourlist(), minutelist(), secondlist()});
}

void TextItem::hourListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(4, {timeformatlist(), values, minutelist(), secondlist()});
}

void TextItem::minuteListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(4, {timeformatlist(), hourlist(), values, secondlist()});
}

void TextItem::secondListChangedSlot(const QList<int> &values)
{
    recomputeDateTimeSegments(4, {timeformatlist(), hourlist(), minutelist(), values});
}

// Column changes don't retext the item; dataSourceListChangedSlot reads columns when the kinds
// change.
void TextItem::currentDataListChangedSlot(const QStringList &) {}

void TextItem::addOrSubListChangedSlot(const QList<int> &)
{
    rereadPanel("preview", true);
    rereadPanel("textlist", true);
}

void TextItem::intervalListChangedSlot(const QList<int> &)
{
    rereadPanel("preview", true);
    rereadPanel("textlist", true);
}

void TextItem::repeatListChangedSlot(const QList<int> &values)
{
    // A value shown on no label at all means shown once.
    QList<int> repeats = values;
    // setRepeatlist may signal again and re-enter this slot, but a list with no zeros comes back
    // unchanged.
    std::replace(repeats.begin(), repeats.end(), 0, 1);
    setRepeatlist(repeats);
    rereadPanel("preview", true);
    rereadPanel("textlist", true);
}

void TextItem::sharefiedldlistNameChangedSlot(const QStringList &names)
{
    updateShareFieldDataSource(names);
}

// ---- painting ---------------------------------------------------------------------------------------

double TextItem::horizontalScale() const
{
    // Only the fit modes stretch; a stretch of 0 counts as 100 percent. For example, stretch 150
    // gives a scale of 1.5.
    if (m_alignment != AlignFitToWidth && m_alignment != AlignFitToText)
        return 1;
    return m_stretch == 0 ? 1 : m_stretch / 100.0;
}

QTextOption TextItem::textOption(bool forOutput) const
{
    QTextOption option;
    switch (m_alignment) {
    case AlignLeftWrapped:
        option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::WrapAnywhere);
        break;
    case AlignCentredWrapped:
        option.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::WrapAnywhere);
        break;
    case AlignRightWrapped:
        option.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::WrapAnywhere);
        break;
    case AlignFitToWidth:
        option.setAlignment(Qt::AlignJustify | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        break;
    case AlignFitToText:
        // Fit-to-text is the one mode where screen and output differ: only the screen layout adds
        // justification.
        option.setAlignment(forOutput ? Qt::AlignHCenter | Qt::AlignVCenter
                                      : Qt::AlignHCenter | Qt::AlignJustify | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        break;
    default:
        break;
    }
    return option;
}

QSizeF TextItem::layoutSize() const
{
    // The layout is built in unscaled units because painting multiplies by the scale, plus one
    // spacing of room. For example, w 150 with stretch 150 gives 100 plus the spacing.
    return QSizeF(w() / horizontalScale() + m_fontletterspacing, h());
}

void TextItem::updateTextLayout()
{
    // Skipped during initProperty, which builds the layout itself once every property is set.
    if (m_settingUp)
        return;
    const QFont font = getItemFont();
    const QString text = displayedText();
    QTextOption screen = textOption(false);
    m_screenText =
        std::make_shared<CoreMethod::FormattedText>(font, layoutSize(), 0, &screen, text, m_linespacing);
    QTextOption output = textOption(true);
    // The output layout shares the screen one whenever their alignments match, so only fit-to-text
    // builds two.
    if (output.alignment() == screen.alignment())
        m_outputText = m_screenText;
    else
        m_outputText =
            std::make_shared<CoreMethod::FormattedText>(font, layoutSize(), 0, &output, text, m_linespacing);
    update();
}

void TextItem::paintItem(QPainter *painter, QRectF rect)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (m_blackground) {
        painter->setPen(Qt::white);
        painter->fillRect(rect, Qt::black);
    } else {
        painter->setPen(Qt::black);
    }
    const double sx = horizontalScale();
    painter->save();
    painter->translate(rect.topLeft());
    // Scaling around the rectangle's top-left keeps the left edge in place while the text
    // stretches to the right.
    painter->scale(sx, 1);
    painter->translate(-rect.topLeft());
    m_screenText->draw(painter, rect.topLeft());
    painter->restore();
}

void TextItem::paintItemForPrint(QPainter *painter, QRectF target, double)
{
    // Returns early on an empty size, which would otherwise divide by zero below.
    if (w() <= 0 || h() <= 0)
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (m_blackground) {
        painter->setPen(Qt::white);
        painter->fillRect(target, Qt::black);
    } else {
        painter->setPen(Qt::black);
    }
    // The item's own geometry, stretched, then scaled onto the target.
    const double sx = horizontalScale();
    // Takes the larger of the two target ratios. For example, an item of 100 by 20 on a target of
    // 200 by 50 gives max(2, 2.5) = 2.5.
    const double scale = std::max(target.width() / w(), target.height() / h());
    painter->save();
    painter->translate(target.topLeft());
    painter->scale(sx * scale, scale);
    painter->translate(-target.topLeft());
    m_outputText->draw(painter, target.topLeft());
    painter->restore();
}

void TextItem::applySegmentLists(const TextItemProperty &rec)
{
    // Called from initProperty before connectChangeSlots, so storing these lists starts none of
    // the segment reactions above.
    setTextlist(rec.textlist);
    setDatasourcelist(rec.datasourcelist);
    setKeyinputlist(rec.keyinputlist);
    setPromptnamelist(rec.promptnamelist);
    setPromptIndexList(rec.promptindexlist);
    setCurrentdatalist(rec.currentdatalist);
    setAddorsublist(rec.addorsublist);
    setRepeatlist(rec.repeatlist);
    setIntervallist(rec.intervallist);
    setMemorylist(rec.memorylist);
    setDateformatlist(rec.dateformatlist);
    setYearlist(rec.yearlist);
    setMonthlist(rec.monthlist);
    setDaylist(rec.daylist);
    setTimeformatlist(rec.timeformatlist);
    setHourlist(rec.hourlist);
    setMinutelist(rec.minutelist);
    setSecondlist(rec.secondlist);
    setShareFieldNameList(rec.sharefieldnamelist);
}
