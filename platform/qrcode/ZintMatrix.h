#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A symbol's modules as zint laid them out, one row of the matrix per module
// row: stacked symbologies, whose rows zint keeps several modules tall, come
// out with each row repeated that many times.
struct ZintMatrix
{
    enum Outcome
    {
        Encoded,
        TooLong,  // the data does not fit the symbol size asked for
        Rejected, // zint refused the data or the options
        NoSymbol  // zint could not even make a symbol
    };

    struct Request
    {
        int symbology = 0;
        QByteArray data;
        int option1 = -1;
        int option2 = 0;
        int inputMode = 0; // zint's DATA_MODE: the bytes go in unchanged
    };

    Outcome outcome = NoSymbol;
    QString errorText;
    int columns = 0;
    int symbolRows = 0;                  // the symbol's own rows, before repeating
    std::vector<std::vector<bool>> rows; // true for a dark module

    bool dark(int row, int column) const { return rows[row][column]; }

    static ZintMatrix encode(const Request &request);
};
