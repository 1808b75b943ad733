#pragma once

#include "Code128Encoder.h"
#include "VBarcodeExport.h"

#include <QMutex>
#include <QString>

class QPainter;
class QRectF;

// Code 128: adapts a text to a code set, encodes it into modules with start,
// check and stop symbols, and paints the bars.
//
// Code-set identifiers: 20 automatic (sets B and C), 500 set A, 501 set B,
// 502 set C, 503 GS1-128 (Start C followed by FNC1).
class VBARCODE_EXPORT VBarcode128
{
public:
    static constexpr int Automatic = 20;
    static constexpr int SetA = 500;
    static constexpr int SetB = 501;
    static constexpr int SetC = 502;
    static constexpr int Gs1 = 503;

    VBarcode128();
    ~VBarcode128();
    VBarcode128(const VBarcode128 &) = delete;
    VBarcode128 &operator=(const VBarcode128 &) = delete;

    // The text as the code set can carry it: set A turns lower-case letters into
    // "0"; sets C and GS1-128 turn every non-digit into "0" and put a "0" in
    // front of an odd length. Documents print this adapted text, so the
    // replacement stays; replacedCharacters tells how many characters it
    // replaced (the leading "0" of an odd length is not counted).
    static QString autoCode128String(const QString &text, int codeSet, int *replacedCharacters = nullptr);
    // The code set that suits an 8-bit text: 0 set A, 1 set B, 2 set C.
    static int checkCode128(const char *text);

    // 0 when modules were produced, -1 otherwise. When the requested code set
    // cannot carry the text, the code set of checkCode128 is tried instead;
    // usedCodeSet tells which identifier the symbol was built with (0 after a
    // failure), so a caller sees the fallback.
    int createBarcode128(const QString &text, int codeSet, int *usedCodeSet = nullptr);
    // Modules of the last successful encoding; 0 after a failed one.
    int getBarcodeBufLen() const;
    // The modules as text, "1" for a bar and "0" for a space.
    QString moduleString() const;

    // Bars as black rectangles across the rectangle, one module each.
    void painterBarcode128(QPainter *painter, const QRectF &rect);
    // Bars as vertical lines of moduleWidth, from 10 pixels inside the top left.
    void painterBarcode128(QPainter *painter, const QRectF &rect, int moduleWidth);

private:
    bool encode(const QByteArray &bytes, int codeSet);

    mutable QMutex m_mutex;
    Code128Encoder m_encoder;
    QString m_text;
};
