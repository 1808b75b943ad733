/*
 * Draws a barcode item on screen or into print output from what the item has already encoded,
 * reaching the item's private encoders as a friend. paintScreen and paintOutput build a Frame
 * holding the target rect, the text band height and offset, and the device scale for output.
 * paintSymbol then dispatches by encoder: EAN/UPC bars go module by module from a fixed layout
 * table, Code 128, Code 39 and ITF-14 go through their library objects, and every other encoder
 * uses the zint picture. When the frame's grid is active, bar spans snap to whole dots per module.
 * Output text is placed through fitItemToTarget, which scales the painter to the target.
 */
#include "BarcodePainter.h"

#include "BarcodeItem.h"
#include "BarcodeTypeManager.h"
#include "CoreMethod.h"
#include "EanUpcEncoder.h"
#include "UnitConversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <vector>

namespace {

using Encoder = BarcodeTypeManager::Encoder;
using Family = EanUpcEncoder::Family;

// An inclusive range: isGuard tests first <= module <= last.
struct ModuleRange
{
    int first;
    int last;
};

// A group of human-readable digits: where it sits, in modules from the item's
// left edge, and which digits of the completed text it shows.
struct TextPiece
{
    int start;
    int width;
    // An index into the checked text, used with digits in QString::mid. For example, EAN-13's {12,
    // 43, 1, 6} shows digits 1 to 6 over 43 modules starting at module 12.
    int firstDigit;
    int digits;
};

// The add-on's text place. width2 or width5 is picked by the add-on length, and screen and output
// keep separate places.
struct AddOnText
{
    int start;
    int width2;
    int width5;
};

// Bars, guards and digit groups of each EAN/UPC family. The guard modules
// count within the module string; everything else from the item's left edge.
struct EanUpcLayout
{
    Family family;
    int leftModules;
    std::vector<ModuleRange> guards;
    std::vector<TextPiece> pieces;
    AddOnText screenAddOn;
    AddOnText outputAddOn;
};

// layoutOf searches this table linearly, so a family with no entry here makes paintEanUpc draw
// nothing.
const EanUpcLayout kLayouts[] = {
    {Family::Ean13,
     9,
     {{0, 2}, {46, 48}, {92, 94}},
     {{0, 9, 0, 1}, {12, 43, 1, 6}, {58, 43, 7, 6}},
     {113, 20, 47},
     {112, 21, 48}},
    {Family::Ean8,
     0,
     {{0, 2}, {32, 34}, {64, 66}},
     {{3, 29, 0, 4}, {35, 29, 4, 4}},
     {74, 20, 47},
     {73, 21, 48}},
    {Family::UpcA,
     9,
     {{0, 9}, {46, 48}, {85, 94}},
     {{0, 9, 0, 1}, {19, 36, 1, 5}, {58, 36, 6, 5}, {104, 9, 11, 1}},
     {114, 21, 48},
     {114, 21, 48}},
    {Family::UpcE,
     9,
     {{0, 2}, {46, 50}},
     {{0, 9, 0, 1}, {12, 43, 1, 6}, {60, 9, 7, 1}},
     {69, 21, 48},
     {70, 21, 48}},
};

const EanUpcLayout *layoutOf(Family family)
{
    for (const EanUpcLayout &layout : kLayouts)
        if (layout.family == family)
            return &layout;
    return nullptr;
}

bool isGuard(const EanUpcLayout &layout, int module)
{
    for (const ModuleRange &range : layout.guards)
        if (module >= range.first && module <= range.last)
            return true;
    return false;
}

QPen textPen()
{
    return QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Beyond any symbol; a document's odd bearer or quiet zone is left unsnapped.
constexpr qint64 kMostModules = 100000;

// ITF-14 modules left of the bars: the bearer frame and the quiet zone, or
// the quiet zone alone beside top and bottom bearers.
qint64 itf14SideModules(int bearer, int thickness, int quietZone)
{
    // With thickness 5 and quiet zone 10, mode 1 gives 15 modules a side. qint64 keeps the sum
    // from overflowing int for large document values.
    if (bearer == 1)
        return qint64(thickness) + quietZone;
    return bearer == 2 ? quietZone : 0;
}

// Bars stay crisp: a stretched module picture is never smoothed.
void drawSymbolImage(QPainter *painter, const QRectF &rect, const QImage &image)
{
    // A null picture or an empty target draws nothing.
    if (image.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(rect, image);
    painter->restore();
}

} // namespace

BarcodePainter::BarcodePainter(BarcodeItem &item) : m_item(item) {}

// ---- shared geometry ------------------------------------------------------------

void BarcodePainter::textAndSymbolRects(int textposition, const QRectF &r, double textHeight,
                                        double textOffset, QRectF *textRect, QRectF *symbolRect)
{
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();
    // Position 0 puts the text band at the bottom, 1 puts it on top, and 2 lets the bars fill the
    // rect; any other value leaves both rects null. For example, with h 100, text height 12 and
    // offset 3, the bars get a height of 85.
    switch (textposition) {
    case 0:
        *textRect = QRectF(x, y + h - textHeight, w, textHeight);
        *symbolRect = QRectF(x, y, w, h - textHeight - textOffset);
        break;
    case 1:
        *textRect = QRectF(x, y, w, textHeight);
        *symbolRect = QRectF(x, y + textHeight + textOffset, w, h - textHeight - textOffset);
        break;
    case 2:
        *textRect = QRectF();
        *symbolRect = r;
        break;
    default:
        *textRect = QRectF();
        *symbolRect = QRectF();
        break;
    }
}

QRectF BarcodePainter::fitItemToTarget(QPainter *painter, const QRectF &target, const QRectF &textRect,
                                       double itemWidth) const
{
    // Positions without text return a null rect before the painter is transformed.
    if (m_item.textposition() != 0 && m_item.textposition() != 1)
        return QRectF();
    const double a = target.x();
    const double b = target.y();
    const double c = target.width();
    const double d = target.height();
    const double itemHeight = m_item.h();
    // Scales by the larger of the two target/item ratios. For example, a 200x60 target for an item
    // 100 wide and 20 high gives k = max(2, 3) = 3. A zero item size drops that ratio, and k falls
    // back to 1.
    double k = std::max(itemWidth > 0 ? c / itemWidth : 0, itemHeight > 0 ? d / itemHeight : 0);
    if (k <= 0)
        k = 1;
    // Scaling about the target's top-left corner keeps that corner fixed on the device.
    painter->translate(a, b);
    painter->scale(k, k);
    painter->translate(-a, -b);
    const double e = textRect.x();
    const double f = textRect.width();
    const double g = textRect.height();
    // Sizes are divided by k because the rect is drawn under the scale. Text above starts at the
    // target's top; text below ends at its bottom, since b + (d - g) / k maps to b + d - g.
    const double top = m_item.textposition() == 1 ? b : b + (d - g) / k;
    return QRectF(a + (e - a) / k, top, f / k, g / k);
}

double BarcodePainter::toPixels(const Frame &frame, double mm) const
{
    // Output converts mm with the device's pixels per mm, while the screen converts through the
    // paper's dpi.
    return frame.output ? mm * frame.pixelsPerMM : UnitConversion::mmToPixel(mm, m_item.paperDpi());
}

int BarcodePainter::moduleDots(const Frame &frame, double nominalWidth, int modules, bool atNarrowBar) const
{
    // At a fixed narrow bar, the dots per module come from the narrow bar in mm; otherwise the
    // nominal width is spread over the modules.
    return atNarrowBar ? frame.grid.dotsForNarrowBar(m_item.density().toDouble())
                       : frame.grid.dotsToFit(nominalWidth, modules);
}

QRectF BarcodePainter::modulesRect(const Frame &frame, const QRectF &nominal, int modules,
                                   bool atNarrowBar) const
{
    // Without an active grid, any modules or any width, the nominal rect is returned unsnapped.
    if (!frame.grid.isActive() || modules <= 0 || nominal.width() <= 0)
        return nominal;
    return frame.grid.span(nominal, modules, moduleDots(frame, nominal.width(), modules, atNarrowBar));
}

bool BarcodePainter::showsText() const
{
    return m_item.textposition() == 0 || m_item.textposition() == 1;
}

double BarcodePainter::justifiedSpacing(const Frame &frame, double width, const QString &text) const
{
    // Only alignment 3 spreads the letters across the width; other alignments and empty text get
    // no extra spacing.
    if (m_item.alignment() != 3 || text.isEmpty())
        return 0;
    // Output widths are device units; the spacing is in scene pixels.
    const double pixels =
        frame.output ? UnitConversion::itemMMToPixel(width, m_item.paperDpi()) / frame.pixelsPerMM : width;
    return CoreMethod::getFontLetterSpacingByWidth(pixels, text, m_item.itemFont());
}

void BarcodePainter::drawScreenText(QPainter *painter, const QRectF &rect, const QString &text,
                                    double spacing) const
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    painter->save();
    QFont font = m_item.itemFont();
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    painter->setFont(font);
    painter->setPen(textPen());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawText(rect, m_item.alignmentFlags(), text);
    painter->restore();
}

void BarcodePainter::drawOutputText(QPainter *painter, const QRectF &target, const QRectF &textRect,
                                    double itemWidth, const QString &text, const QTextOption &option,
                                    double spacing) const
{
    if (text.isEmpty() || textRect.isEmpty())
        return;
    painter->save();
    // The text rect comes back in the scaled coordinates, and the restore below undoes that scale.
    const QRectF rect = fitItemToTarget(painter, target, textRect, itemWidth);
    QFont font = m_item.itemFont();
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    painter->setFont(font);
    painter->setPen(textPen());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    QTextOption textOption = option;
    CoreMethod::qt_format_text(font, rect, 0, &textOption, text, nullptr, 0, nullptr, 0, painter, 0);
    painter->restore();
}

// ---- entry points ---------------------------------------------------------------

void BarcodePainter::paintScreen(QPainter *painter, const QRectF &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Content the symbology rejects is drawn as a hatched red box with its error instead of bars.
    if (!m_item.isContentValid()) {
        paintInvalidContent(painter, rect);
        return;
    }
    const QString text = m_item.displayedText();
    Frame frame;
    frame.rect = rect;
    // The text band takes the displayed text's height in the item font, capped at the item height.
    frame.textHeight = std::min(QFontMetricsF(m_item.itemFont()).boundingRect(text).height(), rect.height());
    frame.textOffset = UnitConversion::mmToPixel(m_item.textOffset(), m_item.paperDpi());
    // On screen, bars snap to the painter's device dots.
    frame.grid = ModuleGrid(painter);
    painter->save();
    painter->setFont(m_item.itemFont());
    paintSymbol(painter, frame);
    painter->restore();
}

void BarcodePainter::paintOutput(QPainter *painter, const QRectF &rect, double pixelsPerMM)
{
    // Content that does not encode prints nothing; the print side refuses the
    // job through isContentValid() before it gets here.
    if (rect.width() <= 0 || rect.height() <= 0 || !m_item.isContentValid())
        return;
    QString text = m_item.displayedText();
    // Rejected characters drop only the human-readable line; the bars are still drawn.
    if (BarcodeItem::hasRejectedCharacters(text))
        text.clear();
    Frame frame;
    frame.rect = rect;
    frame.output = true;
    frame.pixelsPerMM = pixelsPerMM;
    frame.textOffset = m_item.textOffset() * pixelsPerMM;
    // Font metrics are in scene pixels, so the band height goes through mm to device pixels to
    // match the output scale.
    const double textHeight = QFontMetricsF(m_item.itemFont()).boundingRect(text).height();
    frame.textHeight =
        std::min(UnitConversion::itemPixelToMM(textHeight, m_item.paperDpi()) * pixelsPerMM, rect.height());
    painter->save();
    painter->setFont(m_item.itemFont());
    paintSymbol(painter, frame);
    painter->restore();
}

void BarcodePainter::paintSymbol(QPainter *painter, const Frame &frame)
{
    // Every encoder not listed falls through to the zint picture.
    switch (BarcodeTypeManager::getInstance().encoderOf(m_item.barcodetype())) {
    case Encoder::EanUpc:
        paintEanUpc(painter, frame);
        break;
    case Encoder::Code128:
    case Encoder::Code39:
        paintLibraryBars(painter, frame);
        break;
    case Encoder::Itf14:
        paintItf14(painter, frame);
        break;
    default:
        paintZint(painter, frame);
        break;
    }
}

void BarcodePainter::paintInvalidContent(QPainter *painter, const QRectF &rect) const
{
    const QColor red(0xff, 0x23, 0x00);
    painter->save();
    painter->fillRect(rect, QBrush(QColor(0xff, 0x23, 0x00, 90), Qt::BDiagPattern));
    painter->setPen(QPen(red, 1, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    QFont font = painter->font();
    // The label follows the item font size, clamped to 4 to 8 points.
    font.setPointSizeF(std::max(4.0, std::min(m_item.fontsize(), 8.0)));
    painter->setFont(font);
    painter->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                      BarcodeItem::tr("Invalid content: %1").arg(m_item.contentError()));
    painter->restore();
}

// ---- EAN and UPC ----------------------------------------------------------------

void BarcodePainter::paintEanUpc(QPainter *painter, const Frame &frame)
{
    const QString modules = m_item.moduleString();
    const QString checked = m_item.checkedText();
    const EanUpcLayout *layout = layoutOf(EanUpcEncoder::familyOf(m_item.barcodetype()));
    // With no modules, or a family missing from kLayouts, nothing is drawn.
    if (modules.isEmpty() || !layout)
        return;
    const QRectF &r = frame.rect;
    const double H = frame.textHeight;
    const double O = frame.textOffset;
    const int n = m_item.moduleCount();
    // Only output with a set narrow bar uses its true width. Otherwise the modules share the rect:
    // a rect 190 wide with 95 modules gives 2 px a module.
    const bool fixedNarrowBar = frame.output && !m_item.density().isEmpty();
    double E = fixedNarrowBar ? m_item.density().toDouble() * frame.pixelsPerMM : r.width() / n;
    double left = r.x();
    // On a grid, the start and module width come from the snapped span, so each module covers the
    // same whole number of dots.
    if (frame.grid.isActive()) {
        const QRectF span =
            modulesRect(frame, QRectF(left, r.y(), n * E, r.height()), n, !m_item.density().isEmpty());
        left = span.x();
        E = span.width() / n;
    }
    const bool above = m_item.textposition() == 1;

    // Data bars stop short of the text band by the offset; guards reach half
    // way into it.
    for (int i = 0; i < modules.size(); ++i) {
        if (modules.at(i) != QLatin1Char('1'))
            continue;
        const double height = isGuard(*layout, i) ? r.height() - H / 2 - O : r.height() - H - O;
        // With text below, bars hang from the top; with text above, they rise from the bottom.
        const double top = above ? r.bottom() - height : r.top();
        // Module i is drawn leftModules + i module widths from the left. EAN-13 module 0 lands 18
        // px in at 2 px a module.
        painter->fillRect(QRectF(left + (layout->leftModules + i) * E, top, E, height), Qt::black);
    }
    if (!showsText())
        return;

    const double textTop = above ? r.top() : r.bottom() - H;
    const auto pieceRect = [&](int start, int width) {
        return QRectF(left + start * E, textTop, width * E, H);
    };
    // Justified text takes the spacing of the first digit group for every group.
    double groupSpacing = 0;
    // The first group with more than one digit sets the spacing; single-digit pieces get none.
    for (const TextPiece &piece : layout->pieces) {
        if (piece.digits > 1) {
            groupSpacing =
                justifiedSpacing(frame, piece.width * E, checked.mid(piece.firstDigit, piece.digits));
            break;
        }
    }
    QTextOption option;
    option.setAlignment(Qt::Alignment(m_item.alignmentFlags()));
    // Output text is fitted with the whole rect as target, while screen text is drawn in place.
    const auto draw = [&](const QRectF &rect, const QString &text, double spacing) {
        if (frame.output)
            drawOutputText(painter, r, rect, m_item.w(), text, option, spacing);
        else
            drawScreenText(painter, rect, text, spacing);
    };
    for (const TextPiece &piece : layout->pieces) {
        const QString digits = checked.mid(piece.firstDigit, piece.digits);
        draw(pieceRect(piece.start, piece.width), digits, piece.digits > 1 ? groupSpacing : 0);
    }
    // A positive add-on length shows that many trailing checked digits in the add-on place. Two
    // digits use width2; any other length uses width5.
    const int addOn = EanUpcEncoder::addOnLength(m_item.barcodetype());
    if (addOn > 0) {
        const AddOnText &place = frame.output ? layout->outputAddOn : layout->screenAddOn;
        const int width = addOn == 2 ? place.width2 : place.width5;
        const QString digits = checked.right(addOn);
        draw(pieceRect(place.start, width), digits, justifiedSpacing(frame, width * E, digits));
    }
}

// ---- Code 128 and Code 39 -----------------------------------------------------------

void BarcodePainter::paintLibraryBars(QPainter *painter, const Frame &frame)
{
    const int id = m_item.barcodetype();
    const bool code128 = BarcodeTypeManager::getInstance().encoderOf(id) == Encoder::Code128;
    QRectF textRect;
    QRectF symbolRect;
    textAndSymbolRects(m_item.textposition(), frame.rect, frame.textHeight, frame.textOffset, &textRect,
                       &symbolRect);
    // symbolWidthMM gives 0 without modules, and the bars then fill the symbol rect.
    const double symbolMM = m_item.symbolWidthMM(m_item.density(), id);
    // At a fixed narrow bar the bars keep their true width from the left edge.
    const double symbolWidth = toPixels(frame, symbolMM);
    // At a fixed narrow bar, output widens the text band to the bars when they are wider.
    if (symbolWidth != 0) {
        symbolRect.setWidth(symbolWidth);
        if (frame.output && symbolWidth > textRect.width())
            textRect.setWidth(symbolWidth);
    }
    // Dots come from the narrow bar only when a width was fixed.
    symbolRect = modulesRect(frame, symbolRect, m_item.moduleCount(), symbolWidth != 0);
    if (code128)
        m_item.m_code128.painterBarcode128(painter, symbolRect);
    else
        m_item.m_code39.painterBarcode39(painter, symbolRect);
    if (!showsText())
        return;

    const QString text = m_item.encodedText();
    if (!frame.output) {
        drawScreenText(painter, textRect, text, justifiedSpacing(frame, frame.rect.width(), text));
        return;
    }
    const double spacing = justifiedSpacing(frame, textRect.width(), text);
    QTextOption option;
    option.setAlignment(Qt::Alignment(m_item.alignmentFlags()));
    // Justified text never wraps. Code 128 text may wrap at any character, and Code 39 keeps the
    // default wrap.
    if (m_item.alignment() == 3)
        option.setWrapMode(QTextOption::NoWrap);
    else if (code128)
        option.setWrapMode(QTextOption::WrapAnywhere);
    const double dpi = m_item.paperDpi();
    // Compared in scene pixels: the bars' width from mm, or the item width when free. Wider text
    // widens the band in device units.
    const double symbolPixels = symbolMM != 0 ? UnitConversion::itemMMToPixel(symbolMM, dpi) : m_item.w();
    const double textPixels = m_item.styledTextWidth(text.trimmed(), Qt::AlignLeft | Qt::AlignVCenter);
    if (textPixels > symbolPixels)
        textRect.setWidth(UnitConversion::itemPixelToMM(textPixels, dpi) * frame.pixelsPerMM);
    // The text rect is its own target, and the item width is whichever of bars and text is wider.
    drawOutputText(painter, textRect, textRect, std::max(symbolPixels, textPixels), text, option, spacing);
}

// ---- ITF-14 ---------------------------------------------------------------------

void BarcodePainter::paintItf14(QPainter *painter, const Frame &frame)
{
    // Without ITF source text, neither bearers nor text are drawn.
    if (m_item.itfSourceText().isEmpty())
        return;
    QRectF textRect;
    QRectF symbolRect;
    textAndSymbolRects(m_item.textposition(), frame.rect, frame.textHeight, frame.textOffset, &textRect,
                       &symbolRect);
    const QString density = m_item.density();
    // Quiet zone and thickness are module counts times the narrow bar in mm, converted as the bars
    // are.
    const double quiet = toPixels(frame, density.toDouble() * m_item.quietZone());
    double thickness = toPixels(frame, density.toDouble() * m_item.thickness());
    const double symbolWidth = toPixels(frame, m_item.symbolWidthMM(density, m_item.barcodetype()));
    const int bearer = m_item.bearerBar();
    double total = symbolRect.width();
    if (symbolWidth != 0) {
        symbolRect.setWidth(symbolWidth);
        // For bearer 1, bars of 100 px with quiet 20 and thickness 10 give a total of 100 + 40 +
        // 20 = 160.
        total = symbolWidth + (bearer == 1 ? 2 * quiet + 2 * thickness : bearer == 2 ? 2 * quiet : 0);
    }
    const double left = frame.rect.x();
    // The bars start after the left bearer and quiet zone, while the bearer rect keeps the item's
    // left edge.
    if (bearer == 1)
        symbolRect.moveLeft(left + thickness + quiet);
    else if (bearer == 2)
        symbolRect.moveLeft(left + quiet);
    QRectF bearerRect(left, symbolRect.top(), total, symbolRect.height());
    if (frame.grid.isActive())
        snapItf14(frame, symbolWidth != 0, &symbolRect, &bearerRect, &thickness);
    m_item.m_itf14.painterBearerBar(painter, bearerRect, thickness, bearer);
    m_item.m_itf14.painterITF14(painter, symbolRect);
    if (!showsText())
        return;

    const QString text = m_item.encodedText();
    const double spacing = justifiedSpacing(frame, frame.rect.width(), text);
    if (!frame.output) {
        drawScreenText(painter, textRect, text, spacing);
        return;
    }
    QTextOption option;
    option.setAlignment(Qt::Alignment(m_item.alignmentFlags()));
    option.setWrapMode(m_item.alignment() >= 3 ? QTextOption::NoWrap : QTextOption::WrapAnywhere);
    drawOutputText(painter, frame.rect, textRect, m_item.w(), text, option, spacing);
}

// Quiet zones and bearers are whole modules of the narrow bar, so on a dot
// grid they take whole modules of dots as the bars do.
void BarcodePainter::snapItf14(const Frame &frame, bool atNarrowBar, QRectF *symbolRect, QRectF *bearerRect,
                               double *thickness) const
{
    const int modules = m_item.moduleCount();
    // At a free width, only the bars' own modules are snapped, with no side modules.
    const qint64 side =
        atNarrowBar ? itf14SideModules(m_item.bearerBar(), m_item.thickness(), m_item.quietZone()) : 0;
    const qint64 allModules = modules + 2 * side;
    // On no modules, a count above kMostModules or an empty bearer rect, the rects are left as
    // computed.
    if (modules <= 0 || side < 0 || allModules > kMostModules || bearerRect->width() <= 0)
        return;
    const int dots = moduleDots(frame, bearerRect->width(), int(allModules), atNarrowBar);
    *bearerRect = frame.grid.span(*bearerRect, int(allModules), dots);
    // The bars begin side modules of dots in from the snapped bearer: side 15 at 3 dots puts them
    // 45 dots in.
    symbolRect->moveLeft(bearerRect->x() + frame.grid.length(double(side) * dots));
    symbolRect->setWidth(frame.grid.length(double(modules) * dots));
    if (atNarrowBar)
        *thickness = frame.grid.length(double(m_item.thickness()) * dots);
}

// ---- symbols zint made ------------------------------------------------------------

void BarcodePainter::paintZint(QPainter *painter, const Frame &frame)
{
    QRectF textRect;
    QRectF symbolRect;
    textAndSymbolRects(m_item.textposition(), frame.rect, frame.textHeight, frame.textOffset, &textRect,
                       &symbolRect);
    const QString text = m_item.encodedText();
    const double spacing = justifiedSpacing(frame, frame.rect.width(), text);
    if (!frame.output) {
        // On screen, text is drawn only for alignments 0 to 3.
        if (showsText() && m_item.alignment() >= 0 && m_item.alignment() <= 3)
            drawScreenText(painter, textRect, text, spacing);
        // On screen, the picture snaps across the symbol's columns with dots fitted to the width.
        // Output stretches it over the symbol rect.
        const QRectF modules = modulesRect(frame, symbolRect, m_item.zintSymbol().columns, false);
        drawSymbolImage(painter, modules, m_item.symbolImage());
        return;
    }
    drawSymbolImage(painter, symbolRect, m_item.symbolImage());
    if (!showsText())
        return;
    QTextOption option;
    option.setAlignment(Qt::Alignment(m_item.alignmentFlags()));
    // Alignment 3 or above never wraps; lower alignments wrap at any character.
    option.setWrapMode(m_item.alignment() >= 3 ? QTextOption::NoWrap : QTextOption::WrapAnywhere);
    drawOutputText(painter, frame.rect, textRect, m_item.w(), text, option, spacing);
}
