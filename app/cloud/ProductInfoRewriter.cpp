/*
 * Rewrites a label document before it opens. rewrite() parses and checks the XML, then walks the
 * drawobj items under Tessra/paper/labelobjects. For text, barcode and code items, fillSegments()
 * copies values from the map into every keyinput segment. For text items only, growTextItem() then
 * measures the last value in the item's font and adds its height to h when it is wider than w.
 * Only a reference to the map is kept, so the map must outlive the rewriter.
 */
#include "ProductInfoRewriter.h"

#include "DocumentCheck.h"
#include "DocumentValue.h"
#include "Log.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QDomDocument>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>

namespace {

constexpr int kTextItem = 5;
constexpr int kBarcodeItem = 7;
constexpr int kCodeItem = 8;

bool takesProductValues(int itemType)
{
    return itemType == kTextItem || itemType == kBarcodeItem || itemType == kCodeItem;
}

QFont itemFont(const QDomElement &item)
{
    QString family = item.attribute(QStringLiteral("fontfamily"));
    if (!QFontDatabase().families().contains(family))
        family = QStringLiteral("微软雅黑");
    QFont font(family);
    const double size = item.attribute(QStringLiteral("fontsize")).toDouble();
    // A missing or non-positive size keeps QFont's default point size.
    if (size > 0)
        font.setPointSizeF(size);
    const auto flag = [&item](const char *name) {
        return DocumentValue::toBool(item.attribute(QLatin1String(name)));
    };
    font.setWeight(flag("fontbold") ? QFont::Bold : QFont::Normal);
    font.setItalic(flag("fontitalic"));
    font.setUnderline(flag("fontunderline"));
    font.setStrikeOut(flag("fontstrikeout"));
    // Letter spacing is absolute, in pixels; a missing attribute gives 0.
    font.setLetterSpacing(QFont::AbsoluteSpacing, item.attribute(QStringLiteral("fontletterspacing")).toDouble());
    return font;
}

} // namespace

QByteArray ProductInfoRewriter::rewrite(const QByteArray &xml) const
{
    QDomDocument document;
    if (!DocumentCheck::parse(xml, document)) {
        LOG_ERROR("DDL read error.");
        return QByteArray();
    }
    const QDomElement objects = document.firstChildElement(QStringLiteral("Tessra"))
                                    .firstChildElement(QStringLiteral("paper"))
                                    .firstChildElement(QStringLiteral("labelobjects"));
    for (QDomElement item = objects.firstChildElement(QStringLiteral("drawobj")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("drawobj"))) {
        const int itemType = item.attribute(QStringLiteral("itemtype")).toInt();
        if (!takesProductValues(itemType))
            continue;
        // Barcode and code items receive values too, but they are never resized.
        const QString last = fillSegments(item);
        if (itemType == kTextItem)
            growTextItem(item, last);
    }
    return document.toByteArray(1);
}

QString ProductInfoRewriter::fillSegments(QDomElement &item) const
{
    QString last;
    const QDomElement list = item.firstChildElement(QStringLiteral("textlist"));
    for (QDomElement text = list.firstChildElement(QStringLiteral("text")); !text.isNull();
         text = text.nextSiblingElement(QStringLiteral("text"))) {
        if (text.attribute(QStringLiteral("keyinput")).toInt() != 1)
            continue;
        // A promptname that is absent from the map writes an empty value. With several prompted
        // segments, only the last value is returned.
        last = m_values.value(text.attribute(QStringLiteral("promptname")));
        text.setAttribute(QStringLiteral("value"), last);
    }
    return last;
}

void ProductInfoRewriter::growTextItem(QDomElement &item, const QString &text)
{
    const QFontMetrics metrics(itemFont(item));
    // The text's pixel bounds are measured by the application style and then converted to
    // millimetres at the system DPI.
    const QRect bounds = QApplication::style()->itemTextRect(metrics, QRect(), Qt::AlignCenter, true, text);
    const double dpi = UnitConversion::getSystemDpi();
    if (UnitConversion::pixelToMM(bounds.width(), dpi) <= item.attribute(QStringLiteral("w")).toDouble())
        return;
    // The whole text height is added rather than fitted to the width, so h 10 with a 4 mm text
    // becomes 14.
    const double height = item.attribute(QStringLiteral("h")).toDouble() + UnitConversion::pixelToMM(bounds.height(), dpi);
    item.setAttribute(QStringLiteral("h"), QString::number(height));
}
