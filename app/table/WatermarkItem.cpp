/*
 * Draws a watermark, a text item with its own colour, opacity and angle, and keeps its box and
 * text layout in step with every property change. The constructor connects each property that
 * affects the drawn text to updateWatermarkLayout. initProperty applies a record with m_settingUp
 * raised and then connects the fitting slots. Those slots resize the box, letter spacing or
 * stretch for the current alignment, mostly through the quiet setters. updateWatermarkLayout
 * caches one formatted text for the screen and one for output, and paintText only scales and draws
 * them.
 */
#include "WatermarkItem.h"

#include "FormattedText.h"
#include "NumberGuard.h"
#include "TextLayout.h"
#include "UnitConversion.h"
#include "WatermarkProperty.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <iterator>

namespace {

// How one alignment is drawn: text alignment on the screen and in output, wrap mode, and whether
// the stretch scales the text horizontally.
struct PaintOption
{
    Qt::Alignment screen;
    Qt::Alignment output;
    QTextOption::WrapMode wrap;
    bool stretched; // drawn scaled horizontally by the stretch
};

// By the text item's alignment; any other value draws with a default option.
const PaintOption kPaintOptions[] = {
    {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, QTextOption::WrapAnywhere, false},
    {Qt::AlignCenter, Qt::AlignCenter, QTextOption::WrapAnywhere, false},
    {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter, QTextOption::WrapAnywhere, false},
    {Qt::AlignJustify | Qt::AlignVCenter, Qt::AlignJustify | Qt::AlignVCenter, QTextOption::NoWrap, true},
    {Qt::AlignJustify | Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
     QTextOption::NoWrap, true},
};

// Looks up the table by the alignment value. Any value outside it, including a negative one, gives
// nullptr.
const PaintOption *paintOptionFor(int alignment)
{
    if (alignment < 0 || alignment >= int(std::size(kPaintOptions)))
        return nullptr;
    return &kPaintOptions[alignment];
}

// Without a table entry this returns a default QTextOption, so unknown alignments still draw.
QTextOption watermarkTextOption(int alignment, bool forOutput)
{
    QTextOption option;
    if (const PaintOption *entry = paintOptionFor(alignment)) {
        option.setAlignment(forOutput ? entry->output : entry->screen);
        option.setWrapMode(entry->wrap);
    }
    return option;
}

// Assumes the wrapped alignments are contiguous values from AlignLeftWrapped to AlignRightWrapped.
// The switch below shows AlignCentredWrapped is one of them.
bool isWrapped(int alignment)
{
    return alignment >= TextItem::AlignLeftWrapped && alignment <= TextItem::AlignRightWrapped;
}

} // namespace

// Connects updateWatermarkLayout to every signal the laid-out text depends on, then builds the
// layout once, so the cached texts exist before the first paint.
WatermarkItem::WatermarkItem(QGraphicsItem *parent) : TextItem(parent)
{
    // The record the items are made from travels by name between threads.
    qRegisterMetaType<WatermarkProperty>("WatermarkProperty");
    // Everything the drawn text depends on; the text item's own values are
    // the ones laid out, except the line spacing, which is this item's.
    connect(this, &BaseTextBarcode::textlistChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseTextBarcode::fontfamilyChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseTextBarcode::fontsizeChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseTextBarcode::fontboldChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseTextBarcode::fontitalicChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseTextBarcode::fontunderlineChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseTextBarcode::fontstrikeoutChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &TextItem::fontletterspacingChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &TextItem::stretchChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &TextItem::alignmentChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &WatermarkItem::linespacingChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseItem::wChanged, this, &WatermarkItem::updateWatermarkLayout);
    connect(this, &BaseItem::hChanged, this, &WatermarkItem::updateWatermarkLayout);
    updateWatermarkLayout();
}

WatermarkItem::~WatermarkItem() = default;

// ---- set-up -------------------------------------------------------------------------

void WatermarkItem::initProperty(const TextItemProperty &rec, bool)
{
    // Each setter below emits a change signal that reaches updateWatermarkLayout. The flag makes
    // those calls return at once, and the layout is rebuilt once at the end.
    m_settingUp = true;
    setItemtype(rec.itemtype);
    setLock(rec.lock);
    setHormirror(rec.hormirror);
    setItemRotation(rec.rotate);
    setPos(rec.l, rec.t);

    setFontfamily(rec.fontfamily);
    TextItem::setAlignment(rec.alignment);
    setW(rec.w);
    setH(rec.h);
    setZValue(rec.zvalue);
    setFirstcreate(rec.firstcreate);

    setFontsize(rec.fontsize);
    setFontbold(rec.fontbold);
    setFontitalic(rec.fontitalic);
    setFontunderline(rec.fontunderline);
    setFontstrikeout(rec.fontstrikeout);
    // A fit-to-width record without a positive letter spacing gets a spacing derived from its
    // width, spreading the line over the box.
    const bool spreadOverWidth = rec.alignment == AlignFitToWidth && rec.fontletterspacing <= 0;
    TextItem::setFontletterspacing(spreadOverWidth ? getLetterSpacingByWidth(rec.w) : rec.fontletterspacing);
    TextItem::setLinespacing(rec.linespacing);
    TextItem::setStretch(rec.stretch);
    setBlackground(rec.blackground);
    setEllipse(rec.ellipse);
    setStartposition(rec.startposition);
    setTextlength(rec.textlength);

    // The lists as the record gives them: a watermark shows no dates or serials.
    applySegmentLists(rec);

    // getSavedPropertyNames returns this list.
    m_persistNames = textPersistedNames();
    setTextlist(rec.textlist);

    // Connected only now, so the record's own width, height and font writes do not start the
    // fitting slots.
    connectChangeSlots();
    m_settingUp = false;
    updateWatermarkLayout();
}

void WatermarkItem::connectChangeSlots()
{
    connect(this, &BaseItem::wChanged, this, &WatermarkItem::wChangedSlot);
    connect(this, &BaseItem::hChanged, this, &WatermarkItem::hChangedSlot);
    connect(this, &BaseTextBarcode::fontfamilyChanged, this, &WatermarkItem::fontFamilyChangedSlot);
    connect(this, &BaseTextBarcode::fontsizeChanged, this, &WatermarkItem::fontSizeChangedSlot);
    connect(this, &WatermarkItem::fontletterspacingChanged, this, &TextItem::fontLetterSpacingChangedSlot);
    connect(this, &WatermarkItem::linespacingChanged, this, &TextItem::lineSpacingChangedSlot);
    connect(this, &WatermarkItem::stretchChanged, this, &WatermarkItem::stretchChangedSlot);
    connect(this, &WatermarkItem::alignmentChanged, this, &WatermarkItem::alignmentChangedSlot);
    // Direct, so the sizes are fitted inside the emitting call, before setTextlist returns. Slots
    // run in connection order, so the constructor's layout rebuild for this signal runs before
    // this one.
    connect(this, &BaseTextBarcode::textlistChanged, this, &WatermarkItem::textListChangedSlot,
            Qt::DirectConnection);
    connect(this, &WatermarkItem::textColorChanged, this, &WatermarkItem::setTextColorSlot);
    connect(this, &WatermarkItem::alphaChanged, this, &WatermarkItem::setAlphaSlot);
    connect(this, &WatermarkItem::angleChanged, this, &WatermarkItem::setAngleSlot);
}

// ---- own values ---------------------------------------------------------------------------

QColor WatermarkItem::penColor() const
{
    // The opacity is a percentage scaled to 0–255 with integer maths, for example 24 becomes 24 *
    // 255 / 100 = 61.
    QColor color;
    color.setNamedColor(m_textColor);
    color.setAlpha(m_alpha * 255 / 100);
    return color;
}

void WatermarkItem::setTextColor(const QString &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    emit textColorChanged(color);
}

void WatermarkItem::setAlpha(int alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    emit alphaChanged(alpha);
}

void WatermarkItem::setAngle(int angle)
{
    if (angle == m_angle)
        return;
    m_angle = angle;
    emit angleChanged(angle);
}

void WatermarkItem::setFontletterspacing(double value)
{
    if (value == m_letterSpacing)
        return;
    m_letterSpacing = value;
    emit fontletterspacingChanged(value);
}

void WatermarkItem::setLinespacing(double value)
{
    if (value == m_lineSpacing)
        return;
    m_lineSpacing = value;
    emit linespacingChanged(value);
}

void WatermarkItem::setStretch(int value)
{
    if (value == m_stretch)
        return;
    m_stretch = value;
    emit stretchChanged(value);
}

void WatermarkItem::setAlignment(int alignment)
{
    if (alignment == m_alignment)
        return;
    // Only the item's own alignment and the text item's stretch are read here, before the own
    // value changes.
    if (m_alignment == AlignFitToText && stretch() == 100)
        setWQuietly(styleLineWidth());
    m_alignment = alignment;
    emit alignmentChanged(alignment);
}

void WatermarkItem::setTextColorSlot(const QString &)
{
    update();
}

void WatermarkItem::setAlphaSlot(int)
{
    update();
}

void WatermarkItem::setAngleSlot(int angle)
{
    // The origin is set before rotating, so the text turns about the centre of its current
    // bounding rectangle.
    setTransformOriginPoint(boundingRect().center());
    setRotation(angle);
    update();
}

// ---- sizes ------------------------------------------------------------------------------------

QSizeF WatermarkItem::getMinimumSize() const
{
    // Wrapped text may shrink to a 1 mm square. The fit alignments keep a tenth of the line's
    // width and the height of the text at font size 1. Every other alignment has no minimum.
    const int al = alignment();
    if (isWrapped(al)) {
        const double oneMM = UnitConversion::itemMMToPixel(1, paperDpi());
        return QSizeF(oneMM, oneMM);
    }
    if (al == AlignFitToWidth || al == AlignFitToText)
        return QSizeF(0.1 * getTextRect(fontsize(), fontletterspacing()).width(),
                      getTextRect(1.0, fontletterspacing()).height());
    return QSizeF(0, 0);
}

double WatermarkItem::getTextHeight(double width) const
{
    // Only wrapped text uses this item's own line spacing to measure the height; the other
    // alignments keep the text item's measure.
    if (!isWrapped(alignment()))
        return TextItem::getTextHeight(width);
    qDebug().noquote() << QStringLiteral("leading is:%1").arg(m_lineSpacing);
    return CoreMethod::getFontHeight(width, getItemFont(), fontletterspacing(), m_lineSpacing,
                                     displayedText());
}

// Stretch percentage that makes the natural advance fit the width, truncated. For example, width
// 150 over advance 200 gives 75. A zero advance counts as 1, avoiding a division by zero.
int WatermarkItem::getStretchByWidth(double width) const
{
    double natural = advanceWidth();
    if (natural == 0)
        natural = 1;
    return NumberGuard::truncated(width / natural * 100);
}

// ---- re-layout --------------------------------------------------------------------------------

void WatermarkItem::setWQuietly(double value)
{
    // The quiet setters pass writeQuietly the change signal, the slot connected to it here, and
    // the write itself.
    writeQuietly(this, &BaseItem::wChanged, &WatermarkItem::wChangedSlot, [&] { setW(value); });
}

void WatermarkItem::setHQuietly(double value)
{
    writeQuietly(this, &BaseItem::hChanged, &WatermarkItem::hChangedSlot, [&] { setH(value); });
}

void WatermarkItem::setTextlistQuietly(const QStringList &texts)
{
    writeQuietly(this, &BaseTextBarcode::textlistChanged, &WatermarkItem::textListChangedSlot,
                 [&] { setTextlist(texts); });
}

void WatermarkItem::setFontsizeQuietly(double value)
{
    writeQuietly(this, &BaseTextBarcode::fontsizeChanged, &WatermarkItem::fontSizeChangedSlot,
                 [&] { setFontsize(value); });
}

void WatermarkItem::fitLineToWidth()
{
    // A negative spacing means the line is already wider than the box, so spacing drops to 0 and
    // the stretch squeezes the line instead. When the spacing spreads the line, or the stretch
    // would exceed 100, the stretch stays at 100.
    double spacing = getLetterSpacingByWidth(w());
    if (spacing <= 0)
        spacing = 0;
    TextItem::setFontletterspacing(spacing);
    int stretchValue = getStretchByWidth(w());
    if (spacing > 0 || stretchValue > 100)
        stretchValue = 100;
    TextItem::setStretch(stretchValue);
    setHQuietly(getTextRect(fontsize(), spacing).height());
}

void WatermarkItem::alignmentChangedSlot(int alignment)
{
    // Empty text has nothing to measure, so the box keeps its size.
    if (displayedText().isEmpty())
        return;
    // Spacing is reset first, so each branch measures the bare text.
    TextItem::setFontletterspacing(0);
    if (isWrapped(alignment)) {
        setHQuietly(getTextHeight(w()));
    } else if (alignment == AlignFitToWidth) {
        // The one-line alignments first remove the line breaks from the text list.
        setTextlistQuietly(withoutLineBreaks(textlist()));
        TextItem::setLinespacing(0);
        fitLineToWidth();
    } else if (alignment == AlignFitToText) {
        setTextlistQuietly(withoutLineBreaks(textlist()));
        TextItem::setStretch(100);
        // Fit-to-text sizes the box to the line at stretch 100 and the current font.
        const QRectF line = getTextRect(fontsize(), fontletterspacing());
        setWQuietly(line.width());
        setHQuietly(line.height());
    }
}

void WatermarkItem::textListChangedSlot(const QStringList &texts)
{
    // The list is joined only to test for text and line breaks; the fitting below reads the item's
    // own values.
    const QString text = texts.join(QString());
    if (text.isEmpty())
        return;
    const int al = alignment();
    // Only the wrapping alignments break lines.
    if (text.contains(QLatin1Char('\n')) && (al == AlignFitToWidth || al == AlignFitToText))
        writeQuietly(this, &BaseItem::wChanged, &WatermarkItem::wChangedSlot,
                     [&] { TextItem::setAlignment(AlignLeftWrapped); });
    // The alignment is read again, because the step above may have switched it to
    // AlignLeftWrapped.
    switch (alignment()) {
    case AlignLeftWrapped:
    case AlignCentredWrapped:
    case AlignRightWrapped:
        setHQuietly(getTextHeight(w()));
        break;
    case AlignFitToWidth:
        fitLineToWidth();
        break;
    case AlignFitToText:
        // The width is the stretch percentage of the line, for example stretch 80 on a 250-wide
        // line gives 200.
        setWQuietly(stretch() * getTextRect(fontsize(), fontletterspacing()).width() / 100);
        break;
    default:
        break;
    }
}

void WatermarkItem::fontFamilyChangedSlot(const QString &)
{
    const int al = alignment();
    if (isWrapped(al))
        setHQuietly(getTextHeight(w()));
    else if (al == AlignFitToWidth)
        fitLineToWidth();
    else if (al == AlignFitToText)
        setWQuietly(stretch() * NumberGuard::truncated(getTextRect(fontsize(), fontletterspacing()).width()) /
                    100.0);
}

void WatermarkItem::fontSizeChangedSlot(double size)
{
    const int al = alignment();
    if (isWrapped(al)) {
        setHQuietly(getTextHeight(w()));
    } else if (al == AlignFitToWidth) {
        fitLineToWidth();
    } else if (al == AlignFitToText) {
        // Measures with the size just received, rather than reading the property back.
        const QRectF line = getTextRect(size, fontletterspacing());
        setWQuietly(stretch() * line.width() / 100);
        setHQuietly(line.height());
    }
}

void WatermarkItem::stretchChangedSlot(int value)
{
    const int al = alignment();
    // Fit-to-width is unchanged by the stretch, so only wrapped and fit-to-text react.
    if (isWrapped(al))
        setHQuietly(getTextHeight(w()));
    else if (al == AlignFitToText)
        setWQuietly(value * getTextRect(fontsize(), fontletterspacing()).width() / 100);
}

void WatermarkItem::wChangedSlot(double width)
{
    // The first width seen is only recorded: with m_previousWidth at 0 nothing is fitted.
    if (m_previousWidth != 0) {
        const int al = alignment();
        if (isWrapped(al)) {
            // Narrower than one character on average would squeeze the text away.
            const int characters = displayedText().size();
            if (characters > 0) {
                // For example, an advance of 300 over 10 characters gives 30. A width of 20 is
                // raised to 30 and returns before the height is set.
                const double average = NumberGuard::truncated(advanceWidth()) / double(characters);
                if (width < average) {
                    setWQuietly(average);
                    return;
                }
            }
            setHQuietly(getTextHeight(width));
        } else if (al == AlignFitToWidth) {
            // Letter spacing is tried first at stretch 100. Only when it is not positive, meaning
            // the line is wider than the box, does the stretch compress the line to the width.
            const double spacing = getLetterSpacingByWidth(width);
            TextItem::setFontletterspacing(spacing);
            TextItem::setStretch(100);
            if (spacing <= 0)
                TextItem::setStretch(getStretchByWidth(width));
        } else if (al == AlignFitToText) {
            // In fit-to-text the width drives the stretch, not the font size.
            TextItem::setStretch(getStretchByWidth(width));
        }
    }
    m_previousWidth = width;
}

void WatermarkItem::hChangedSlot(double height)
{
    // Only fit-to-text follows the height: the font size comes from the height, then the stretch
    // is recomputed so the text still fills the unchanged width.
    if (m_previousHeight != 0 && alignment() == AlignFitToText) {
        setFontsizeQuietly(getFontSizeByHeight(height));
        TextItem::setStretch(getStretchByWidth(w()));
    }
    m_previousHeight = height;
}

// ---- painting -----------------------------------------------------------------------------------

double WatermarkItem::textOptionScale() const
{
    // Only table entries marked stretched scale. A stretch of 0 also gives 1, avoiding a zero
    // scale and a division by zero in the layout.
    const PaintOption *entry = paintOptionFor(alignment());
    if (!entry || !entry->stretched || stretch() == 0)
        return 1;
    return stretch() / 100.0;
}

void WatermarkItem::updateWatermarkLayout()
{
    if (m_settingUp)
        return;
    const QFont font = getItemFont();
    const QString text = displayedText();
    // The layout width is divided by the scale that paintText later multiplies by. For example, w
    // 100 at stretch 80 is laid out 125 wide and drawn 100 wide. The letter spacing is added to
    // that width.
    const QSizeF size(w() / textOptionScale() + fontletterspacing(), h());
    QTextOption screen = watermarkTextOption(alignment(), false);
    m_screenText = std::make_shared<CoreMethod::FormattedText>(font, size, 0, &screen, text, m_lineSpacing);
    QTextOption output = watermarkTextOption(alignment(), true);
    // Entries 0 to 3 and unknown alignments give equal options, so both pointers share one layout;
    // only the last table entry builds a second one.
    if (output.alignment() == screen.alignment())
        m_outputText = m_screenText;
    else
        m_outputText =
            std::make_shared<CoreMethod::FormattedText>(font, size, 0, &output, text, m_lineSpacing);
    update();
}

void WatermarkItem::paintText(QPainter *painter, const CoreMethod::FormattedText &text,
                              const QPointF &topLeft, double scale)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->setPen(penColor());
    painter->setFont(getItemFont());
    const double sx = textOptionScale();
    painter->save();
    // Translating to topLeft, scaling and translating back scales about topLeft, so the text stays
    // anchored there.
    painter->translate(topLeft);
    painter->scale(sx * scale, scale);
    painter->translate(-topLeft);
    text.draw(painter, topLeft);
    painter->restore();
}

void WatermarkItem::paintItem(QPainter *painter, QRectF rect)
{
    paintText(painter, *m_screenText, rect.topLeft(), 1);
}

void WatermarkItem::paintItemForPrint(QPainter *painter, QRectF target, double)
{
    // A zero or negative size would divide by zero in the scale below, so nothing is drawn.
    if (w() <= 0 || h() <= 0)
        return;
    // The item's own geometry, stretched, then scaled onto the target.
    paintText(painter, *m_outputText, target.topLeft(),
              std::max(target.width() / w(), target.height() / h()));
}
