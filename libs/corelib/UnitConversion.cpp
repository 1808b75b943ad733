/*
 * Converts lengths between units with fixed factors, and between millimetres and pixels at a given
 * resolution. The resolution can come from the application's first screen. Millimetre-to-pixel
 * results pass through text with five decimals so that stored values repeat exactly; font sizes
 * and the plain unit conversions are not rounded.
 */
#include "UnitConversion.h"

#include <QGuiApplication>
#include <QScreen>

namespace UnitConversion {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kMillimetresPerMil = 0.0254;
constexpr double kPointsPerInch = 72;
constexpr int kItemDecimals = 5;
// Answered when there is no screen at all, the usual logical resolution.
constexpr double kFallbackDpi = 96;

// Through the decimal text, as documents store it: the nearest multiple of 0.00001.
double roundForItems(double value)
{
    return QString::number(value, 'f', kItemDecimals).toDouble();
}

QScreen *firstScreen()
{
    // The list is empty when the application has no screen, so callers then get the fallback
    // resolution or an empty rectangle.
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.isEmpty() ? nullptr : screens.first();
}

} // namespace

double getSystemDpi()
{
    QScreen *screen = firstScreen();
    return screen ? screen->logicalDotsPerInch() : kFallbackDpi;
}

QRect getScreenRect()
{
    QScreen *screen = firstScreen();
    return screen ? screen->geometry() : QRect();
}

double mmToPixel(double mm, double dpi)
{
    if (mm == 0)
        return 0;
    // 10 mm at 96 dpi is 37.7952755… pixels, kept as 37.79528. Back through pixelToMM this gives
    // 10.00000, that is 10.
    return roundForItems(mm * dpi / kMillimetresPerInch);
}

double pixelToMM(double pixels, double dpi)
{
    // Checked first, so a zero resolution gives 0 here instead of 0 / 0.
    if (pixels == 0)
        return 0;
    return roundForItems(pixels * kMillimetresPerInch / dpi);
}

double itemMMToPixel(double mm, double dpi)
{
    return mmToPixel(mm, dpi);
}

double itemPixelToMM(double pixels, double dpi)
{
    return pixelToMM(pixels, dpi);
}

double fontPointSizeToPixel(double points, double dpi)
{
    // Not rounded: 12 points at 96 dpi are exactly 16 pixels.
    return points * dpi / kPointsPerInch;
}

double pixelToFontPointSize(double pixels, double dpi)
{
    return pixels * kPointsPerInch / dpi;
}

double inchToMM(double inches)
{
    return inches * kMillimetresPerInch;
}

double mmToInch(double mm)
{
    return mm / kMillimetresPerInch;
}

double milToMM(double mils)
{
    // 100 mils are 2.54 mm.
    return mils * kMillimetresPerMil;
}

double mmToMil(double mm)
{
    return mm / kMillimetresPerMil;
}

double mmToPoint(double mm)
{
    return mm / kMillimetresPerInch * kPointsPerInch;
}

double pointToMM(double points)
{
    return points * kMillimetresPerInch / kPointsPerInch;
}

QString mmToInchString(double mm, int decimals)
{
    // 25.4 mm with 2 decimals gives "1.00".
    return QString::number(mm / kMillimetresPerInch, 'f', decimals);
}

QString inchToMMString(double inches, int decimals)
{
    return QString::number(inches * kMillimetresPerInch, 'f', decimals);
}

} // namespace UnitConversion
