#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

// What zint is asked to encode: a symbology number and its data, with the
// symbology's own options left at zint's defaults unless set.
struct ZintRequest
{
    int symbology = 0;
    QByteArray data;
    int option1 = -1;
    int option2 = 0;
    int option3 = 0;
    int inputMode = 0; // zint's DATA_MODE: the bytes as given
    int eci = 0;
    bool bitmap = true; // also render the raster picture
};

// A symbol as zint made it: its module matrix and, when asked, its raster with
// black modules opaque and everything else transparent.
struct ZintSymbol
{
    int status = -1; // zint's return code; 5 and above are errors
    QString errorText;
    int rows = 0;
    int columns = 0;
    QVector<QBitArray> modules; // rows x columns, true for a dark module
    QImage image;

    bool isValid() const { return status >= 0 && status < 5 && columns > 0 && rows > 0; }
    bool module(int row, int column) const { return modules.at(row).testBit(column); }
};

// The one way into zint. zint keeps no state between calls: each call makes,
// uses and deletes its own symbol, so labels on several threads encode at
// once. An item that encodes holds its own lock around its calls.
class ZintBridge
{
public:
    static ZintSymbol encode(const ZintRequest &request);
};
