/*
 * Keeps the item's HTML in an embedded-resource text document that updateDocument reloads when the
 * shown HTML changes and lays out again when the width or height changes. paintItem draws that
 * document directly, clipped to the item. Printing uses printImage, a picture rendered at
 * kPrintScale and sharpened. It is cached until updateDocument marks it stale. Empty HTML is shown
 * as placeholder text.
 */
#include "RichTextItem.h"

#include "EmbeddedResourceDocument.h"
#include "ItemManager.h"
#include "NumberGuard.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// The grey the print head sees: green weighs most, blue least.
inline quint8 greyOf(QRgb pixel)
{
    // The weights add up to 32, so the result stays within 0 to 255. White (255, 255, 255) gives
    // 8160 / 32 = 255, and pure red gives 2805 / 32 = 87.
    return (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
}

} // namespace

RichTextItem::RichTextItem(QGraphicsItem *parent)
    : BaseItem(parent), m_document(std::make_unique<EmbeddedResourceDocument>())
{
    // These are connected before the first updateDocument call, which builds the placeholder
    // document for the empty item.
    connect(this, &RichTextItem::richtextChanged, this, &RichTextItem::updateDocument);
    connect(this, &BaseItem::wChanged, this, &RichTextItem::updateDocument);
    connect(this, &BaseItem::hChanged, this, &RichTextItem::updateDocument);
    updateDocument();
}

RichTextItem::~RichTextItem() = default;

void RichTextItem::initProperty(const RichTextItemProperty &property)
{
    setItemtype(property.itemtype);
    setLock(property.lock);
    setItemRotation(property.rotate);
    setPos(property.l, property.t);
    setW(property.w);
    setH(property.h);
    setZValue(property.zvalue);
    setRichtext(property.richtext);
    m_savedPropertyNames = {"itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate", "richtext"};
}

void RichTextItem::setRichtext(const QString &html)
{
    // Equal HTML emits nothing, so the document is not rebuilt.
    if (html == m_richtext)
        return;
    m_richtext = html;
    emit richtextChanged(html);
}

void RichTextItem::richTextChangedSlot(const QString &html)
{
    setRichtext(html);
    ItemManager::getInstance()->refreshPanelValue(QStringLiteral("richtextbutton"));
}

QString RichTextItem::displayedHtml() const
{
    if (!m_richtext.isEmpty())
        return m_richtext;
    // One %1 sets all three lines to 8 px.
    return tr("<p><span style=\"font-size: %1px;\">Please Input Content</span></p>"
              "<p><span style=\"font-size: %1px;\">Rich Text Editor</span></p>"
              "<p><span style=\"font-size: %1px;\">Double Click Input</span></p>")
        .arg(8);
}

void RichTextItem::updateDocument()
{
    const QString html = displayedHtml();
    // Only a change of the shown HTML reloads the document; a size change just sets the page size.
    if (html != m_documentHtml) {
        m_document->setHtml(html);
        m_documentHtml = html;
    }
    // The page width sets where lines wrap.
    m_document->setPageSize(QSizeF(w(), h()));
    // Lay the document out now, so that painting only draws it.
    m_document->documentLayout()->documentSize();
    // The next print builds its picture again from this layout.
    m_printImageStale = true;
    update();
}

void RichTextItem::paintItem(QPainter *painter, QRectF rect)
{
    painter->save();
    painter->translate(rect.topLeft());
    // The rectangle starts at the translated origin, so text past the item's height is clipped.
    m_document->drawContents(painter, QRectF(0, 0, rect.width(), rect.height()));
    painter->restore();
}

void RichTextItem::paintItemForPrint(QPainter *painter, QRectF rect, double)
{
    // The picture is stretched over rect whatever its pixel size; a null picture draws nothing.
    const QImage image = printImage();
    if (!image.isNull())
        painter->drawImage(rect, image);
}

QImage RichTextItem::printImage()
{
    if (m_printImageStale) {
        m_printImage = sharpenForPrint(renderAreaImage());
        m_printImageStale = false;
    }
    return m_printImage;
}

QImage RichTextItem::renderAreaImage() const
{
    // With kPrintScale 5, an item of 40 by 12 becomes a 200 by 60 picture.
    const int width = NumberGuard::truncated(w() * kPrintScale);
    const int height = NumberGuard::truncated(h() * kPrintScale);
    // A zero or negative side gives a null image, which printImage caches and paintItemForPrint
    // skips.
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    // Format_RGB32 ignores alpha, so the fill is opaque white.
    image.fill(QColor(255, 255, 255, 0));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // The scale lets the document, laid out at item size, fill the larger picture.
    painter.scale(kPrintScale, kPrintScale);
    m_document->drawContents(&painter, QRectF(0, 0, w(), h()));
    return image;
}

QImage RichTextItem::sharpenForPrint(const QImage &source)
{
    if (source.isNull())
        return QImage();
    // The conversion guarantees that every scan line can be read as QRgb.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    std::vector<quint8> grey(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            grey[size_t(y) * width + x] = greyOf(line[x]);
    }
    QImage sharpened(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(sharpened.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int centre = grey[size_t(y) * width + x];
            // 8 x the centre less each neighbour inside the picture.
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    sum += (dx == 0 && dy == 0) ? 8 * centre : -grey[size_t(ny) * width + nx];
                }
            }
            // A flat area gives a sum of 0 and keeps its grey, but a flat 170 still drops to black
            // because it is below kBlackBelow. A 200 pixel whose eight neighbours are 0 gives 1600
            // and prints 255. Edge and corner pixels subtract fewer neighbours: a flat corner of
            // grey g gives 8g − 3g = 5g, so it is brightened.
            int value = centre + std::max(sum, 0);
            if (value > 255)
                value = 255;
            else if (value < kBlackBelow)
                value = 0;
            line[x] = qRgb(value, value, value);
        }
    }
    return sharpened;
}
