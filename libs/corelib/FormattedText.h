#pragma once

#include "VCoreLibExport.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QFont;
class QPainter;
class QTextLayout;
class QTextOption;

namespace CoreMethod {

// Text laid out once for a rectangle of a given size and drawn wherever that
// rectangle stands, as often as needed: the layout that qt_format_text makes,
// kept so that painting does not lay the text out again.
class VCORELIB_EXPORT FormattedText
{
public:
    // forPainting false only measures: nothing will be drawn.
    FormattedText(const QFont &font, const QSizeF &size, int flags, const QTextOption *option,
                  const QString &text, double lineSpacing, bool forPainting = true);
    ~FormattedText();
    FormattedText(const FormattedText &) = delete;
    FormattedText &operator=(const FormattedText &) = delete;

    QSizeF size() const { return m_size; }
    // Where the text stands in the rectangle whose top-left corner is given.
    QRectF boundingRect(const QPointF &topLeft = QPointF()) const { return m_bounds.translated(topLeft); }
    // Draws with the painter's pen, clipped to the rectangle when the text
    // does not fit in it.
    void draw(QPainter *painter, const QPointF &topLeft) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    QSizeF m_size;
    QRectF m_bounds;
    bool m_printable = false;
    bool m_clip = false;
};

} // namespace CoreMethod
