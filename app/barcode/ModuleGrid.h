#pragma once

#include <QRectF>

class QPainter;

// Bars on a command printer's dot grid (inside a DotGridScope): every module a
// whole number of dots wide and every bar edge on a dot. It reads where the
// painter puts the item's x axis on the device; it is inactive on the screen,
// outside a scope and when the item is turned off the device's axes, and the
// bars then keep their real-valued geometry.
class ModuleGrid
{
public:
    explicit ModuleGrid(const QPainter *painter);

    bool isActive() const { return m_active; }
    // A listed narrow bar as whole dots: max(1, round(mm x dots a millimetre)).
    int dotsForNarrowBar(double narrowBarMM) const;
    // The most whole dots a module that `modules` modules fit into `width`
    // (item units); at least 1.
    int dotsToFit(double width, int modules) const;
    // `modules` modules of `dotsPerModule` dots, centred where `nominal` is
    // centred with its edges on dots, kept inside `nominal` when it fits; the
    // height stays.
    QRectF span(const QRectF &nominal, int modules, int dotsPerModule) const;
    // A length of whole dots along the bars' axis, in item units.
    double length(double dots) const;

private:
    bool m_active = false;
    int m_dotsPerMM = 0;
    // Device coordinate along the bars' axis = m_offset + m_scale x item x.
    double m_offset = 0;
    double m_scale = 1;
};
