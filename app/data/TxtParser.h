#pragma once

#include "Parser.h"

#include <QList>
#include <QStringList>

class QFile;

// A delimited text file: one record per line, cells split at the separator.
// Lines are UTF-8; a line that is not valid UTF-8 is read as GBK.
class TxtParser : public Parser
{
public:
    TxtParser() = default;
    ~TxtParser() override;

    int loadTempDBFile(const QString &path, int sheet) override;
    QString getSheetName() const override;
    int loadDBFile(int sheet) override;
    int startParse() override;
    void setSpliter(const QString &spliter) override { setSpliterValue(spliter); }
    QString getSpliter() const override { return spliterValue(); }

    // The lines of the working copy, at most lineLimit; -1 when it cannot be
    // opened. The copy is deleted either way.
    struct Lines
    {
        QList<QString> lines;
        int columnCount = 0;
        bool cutAtLimit = false;
    };
    int readFileData(int lineLimit, Lines &out);

private:
    ParsedData buildData(const Lines &read, const ReadSettings &settings) const;
};
