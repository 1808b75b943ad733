#pragma once

#include "VBarcodeExport.h"

#include <QMutex>
#include <QString>

class QPainter;
class QRectF;

// ITF-14: 14 digits as Interleaved 2 of 5, with bearer bars painted around.
class VBARCODE_EXPORT ITF14
{
public:
    // Bearer bar kinds of painterBearerBar.
    static constexpr int NoBearer = 0;
    static constexpr int BearerFrame = 1;
    static constexpr int BearerTopBottom = 2;

    ITF14();
    ~ITF14();
    ITF14(const ITF14 &) = delete;
    ITF14 &operator=(const ITF14 &) = delete;

    // Normalises the text to 14 characters (cut to 13, or padded with leading
    // zeros to 13, then the check digit appended or a "0" put in front) and
    // encodes it: 0 when modules were produced, -1 otherwise. An empty text
    // changes nothing.
    int createITF14(const QString &text, bool addCheckDigit);
    // The normalised text of the last encoding, shown under the symbol.
    QString getITF14String() const;
    int getBarcodeBufLen() const;
    // The modules as text, "1" for a bar and "0" for a space.
    QString moduleString() const;
    void painterITF14(QPainter *painter, const QRectF &rect);
    void painterBearerBar(QPainter *painter, const QRectF &rect, double width, int type);

protected:
    // A 13-character text with its GTIN check digit appended; any other text unchanged.
    static QString checkDigit(const QString &text);
    static bool checkNumericOnly(const QString &text);
    static QString encodeITF14(const QString &text);

private:
    mutable QMutex m_mutex;
    QString m_text;
    QString m_modules;
};
