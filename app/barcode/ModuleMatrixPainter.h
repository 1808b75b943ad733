#pragma once

#include <QRectF>

class QImage;
class QPainter;
struct QRcode;
struct _pdf417param;

// Draws encoded two-dimensional symbols stretched into a rectangle: black
// modules, nothing where a module is light, so the label shows through.
class ModuleMatrixPainter
{
public:
    static void paintQRCode(QPainter *painter, const QRectF &rect, const QRcode &code);
    // Only the bitColumns modules of each row: the padding bits that fill a
    // row's last byte are no modules.
    static void paintPdf417(QPainter *painter, const QRectF &rect, const _pdf417param &param);
    static void paintImage(QPainter *painter, const QRectF &rect, const QImage &image);
};
