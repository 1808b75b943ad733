#pragma once

#include <QRectF>
#include <QTransform>
#include <QVarLengthArray>
#include <QVector>

class QImage;
class QPainter;

// Paints the bar modules of a symbol row as black rectangles: module i fills
// (left + i x moduleWidth, top, moduleWidth, height), in floating point, with
// QPainter::fillRect semantics and the caller's pen and brush left alone.
//
// Through the raster engine, adjacent modules merge into one bar, filled when
// the bars are committed; with antialiasing only where they meet on a pixel
// boundary, so the pixels come out the same. A vector engine gets every
// adjacent run merged and the whole symbol as one fill.
//
// On a plain 1-bit image (no clip, no antialiasing, scale and translation only,
// opaque source-over) the bars are set straight into the image bits with the
// raster engine's own rounding, since Qt paints 1-bit images pixel by pixel
// and a label raster holds hundreds of bars; every other target goes through
// QPainter.
class BarPainter
{
public:
    BarPainter(QPainter *painter, const QRectF &rect, double moduleWidth);
    BarPainter(const BarPainter &) = delete;
    BarPainter &operator=(const BarPainter &) = delete;

    void addBar(int module);
    // Commits the bars; nothing shows before.
    void finish();

private:
    bool prepareDirect();
    bool isVector() const;
    void addToRun(int module);
    // Whether `module` may join the run before it: always aliased; with
    // antialiasing where the edge between them lies on a pixel boundary.
    bool joinMerges(int module, bool antialiased) const;
    // Adds the run so far as one bar; a lone module keeps its own rectangle
    // when ownModules.
    void closeRun(bool ownModules);
    void paintThroughPainter();
    void writeDirect();

    QPainter *m_painter;
    QRectF m_rect;
    double m_moduleWidth;
    bool m_direct = false;
    bool m_finished = false;

    // Through QPainter: the bars so far and the run of modules being built.
    QVector<QRectF> m_bars;
    int m_runFirst = -1;
    int m_runLast = -1;
    // Raster target without rotation: module edges can be told on pixels.
    bool m_pixelJoins = false;

    // Direct mode: the columns that the bars cover, as a one-row mask in the
    // image's bit order, and the rows they span.
    QImage *m_image = nullptr;
    QTransform m_transform;
    bool m_lsbFirst = false;
    bool m_blackIsOne = true;
    int m_top = 0;
    int m_bottom = 0;
    int m_firstByte = 0;
    int m_lastByte = -1;
    QVarLengthArray<unsigned char, 512> m_mask;
};
