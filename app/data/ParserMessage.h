#pragma once

#include <QString>

// The reasons the data-file parsers give when a file cannot be read, put
// together the same way by every parser.
class ParserMessage
{
public:
    // "text (reason)" with the language's brackets; the bare text when there
    // is no reason to give.
    static QString withReason(const QString &text, const QString &reason);
    // The refusal of a file that is not a readable Excel workbook.
    static QString notAWorkbook(const QString &reason);
    static QString sheetUnreadable(const QString &reason);
    // The reason given for a workbook that is cut short or whose bytes are damaged.
    static QString damagedWorkbook();
};
