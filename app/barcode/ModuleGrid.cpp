#include "ModuleGrid.h"

#include "DotGridScope.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kAxisTolerance = 1e-9;
// Far beyond any label; keeps a stray narrow bar or width within int.
constexpr double kMostDots = 1e6;
// Rounding noise of a device position that should be a whole dot.
constexpr double kEdgeSlack = 1e-6;

bool isZero(double value)
{
    return std::abs(value) < kAxisTolerance;
}

int wholeDots(double dots)
{
    return dots >= 1 ? int(std::min(dots, kMostDots)) : 1;
}

} // namespace

ModuleGrid::ModuleGrid(const QPainter *painter) : m_dotsPerMM(DotGridScope::dotsPerMM())
{
    if (m_dotsPerMM <= 0 || !painter || !painter->isActive())
        return;
    const QTransform t = painter->combinedTransform();
    if (!t.isAffine())
        return;
    // The item's x axis must run along the device's x axis (any scale or
    // mirror) or along its y axis (a quarter turn).
    if (isZero(t.m12()) && isZero(t.m21()) && !isZero(t.m11())) {
        m_scale = t.m11();
        m_offset = t.dx();
    } else if (isZero(t.m11()) && isZero(t.m22()) && !isZero(t.m12())) {
        m_scale = t.m12();
        m_offset = t.dy();
    } else {
        return;
    }
    m_active = std::isfinite(m_scale) && std::isfinite(m_offset);
}

int ModuleGrid::dotsForNarrowBar(double narrowBarMM) const
{
    return wholeDots(std::round(narrowBarMM * m_dotsPerMM));
}

int ModuleGrid::dotsToFit(double width, int modules) const
{
    if (modules <= 0)
        return 1;
    // A hair of slack, so a width of exactly whole dots is not lost to rounding.
    const double dots = std::abs(width * m_scale) + 1e-6;
    return wholeDots(std::floor(dots / modules));
}

double ModuleGrid::length(double dots) const
{
    return dots / std::abs(m_scale);
}

QRectF ModuleGrid::span(const QRectF &nominal, int modules, int dotsPerModule) const
{
    const double dots = double(modules) * dotsPerModule;
    const double from = m_offset + m_scale * nominal.left();
    const double to = m_offset + m_scale * nominal.right();
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    double first = std::round((low + high - dots) / 2);
    // Inside the nominal box whenever it fits there: an item's own bitmap ends
    // at its box, and a bar cut there would be lost.
    const double lowest = std::ceil(low - kEdgeSlack);
    const double highest = std::floor(high + kEdgeSlack) - dots;
    if (lowest <= highest)
        first = std::clamp(first, lowest, highest);
    // The first dot is the item's left edge, or its right one when the axis
    // runs backwards (mirrored or turned).
    const double edge = m_scale > 0 ? first : first + dots;
    return QRectF((edge - m_offset) / m_scale, nominal.top(), length(dots), nominal.height());
}
