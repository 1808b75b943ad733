#pragma once

#include "ModuleGrid.h"

#include <QRectF>
#include <QString>

class BarcodeItem;
class QPainter;
class QTextOption;

// Draws a barcode item's bars and human-readable text, on the screen in scene
// pixels and for print or export in device units. Reads the item's encoded
// state only; it never changes the item.
class BarcodePainter
{
public:
    explicit BarcodePainter(BarcodeItem &item);

    void paintScreen(QPainter *painter, const QRectF &rect);
    void paintOutput(QPainter *painter, const QRectF &rect, double pixelsPerMM);

    // Text band and symbol by "textposition": 0 text below, 1 above, 2 none.
    static void textAndSymbolRects(int textposition, const QRectF &rect, double textHeight, double textOffset,
                                   QRectF *textRect, QRectF *symbolRect);
    // Scales the painter about the target's corner so that output text keeps
    // its size relative to the item, and gives the text rectangle in the
    // scaled system.
    QRectF fitItemToTarget(QPainter *painter, const QRectF &target, const QRectF &textRect,
                           double itemWidth) const;

private:
    struct Frame
    {
        QRectF rect;
        double textHeight = 0;
        double textOffset = 0;
        bool output = false;
        double pixelsPerMM = 1;
        ModuleGrid grid{nullptr};
    };

    void paintSymbol(QPainter *painter, const Frame &frame);
    void paintEanUpc(QPainter *painter, const Frame &frame);
    void paintLibraryBars(QPainter *painter, const Frame &frame);
    void paintItf14(QPainter *painter, const Frame &frame);
    void snapItf14(const Frame &frame, bool atNarrowBar, QRectF *symbolRect, QRectF *bearerRect,
                   double *thickness) const;
    void paintZint(QPainter *painter, const Frame &frame);
    void paintInvalidContent(QPainter *painter, const QRectF &rect) const;
    void drawScreenText(QPainter *painter, const QRectF &rect, const QString &text, double spacing) const;
    void drawOutputText(QPainter *painter, const QRectF &target, const QRectF &textRect, double itemWidth,
                        const QString &text, const QTextOption &option, double spacing) const;
    // The letter spacing that spreads the text over a width given in the
    // frame's units; 0 unless the alignment is 3.
    double justifiedSpacing(const Frame &frame, double width, const QString &text) const;
    double toPixels(const Frame &frame, double mm) const;
    // Where `modules` modules go: on a printer's dot grid whole dots each, at
    // the narrow bar when `atNarrowBar`, else as many as fit the nominal
    // width; anywhere else the nominal rectangle itself.
    QRectF modulesRect(const Frame &frame, const QRectF &nominal, int modules, bool atNarrowBar) const;
    int moduleDots(const Frame &frame, double nominalWidth, int modules, bool atNarrowBar) const;
    bool showsText() const;

    BarcodeItem &m_item;
};
