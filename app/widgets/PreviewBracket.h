#pragma once

class QPainter;
class QRectF;
class QString;

// Drawing shared by the layout preview's dimension brackets.
namespace PreviewBracket {

// Dark grey 1 px round-joined pen, antialiased lines and text.
void preparePainter(QPainter *painter);
// Ticks at both ends of the rectangle's width and a line across its middle.
void drawHorizontal(QPainter *painter, const QRectF &bracket);
// Ticks at both ends of the rectangle's height and a line down its middle.
void drawVertical(QPainter *painter, const QRectF &bracket);
// The value in the shortest general number form followed by its unit ("40mm",
// "1.57in").
QString lengthText(double value, const QString &unit);
// The preview's lengths are millimetres unless its dialog shows another unit.
extern const char *const millimetres;

} // namespace PreviewBracket
