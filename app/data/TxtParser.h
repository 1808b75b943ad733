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
    // A line splits into this many cells at most, as a sheet's columns; and
    // the records of a read hold this many cells at most, short lines counted
    // as wide as the widest, since every column keeps a value per record.
    static constexpr int columnLimit = 16384;
    static constexpr qint64 cellLimit = qint64(1) << 24;

    TxtParser() = default;
    ~TxtParser() override;

    int loadTempDBFile(const QString &path, int sheet) override;
    QString getSheetName() const override;
    int loadDBFile(int sheet) override;
    int startParse() override;
    void setSpliter(const QString &spliter) override { setSpliterValue(spliter); }
    QString getSpliter() const override { return spliterValue(); }

    // The lines of the working copy, at most lineLimit; -1 when it cannot be
    // opened, is not text (NUL bytes) or passes the bounds above, with the
    // reason in lastError. The copy is deleted either way.
    struct Lines
    {
        QList<QString> lines;
        int columnCount = 0;
        bool cutAtLimit = false;
    };
    int readFileData(int lineLimit, Lines &out);

private:
    // The reason a line cannot be taken, "" when it can; number counts from 1.
    QString refusal(const QByteArray &bytes, const QString &line, int number, const QString &spliter,
                    Lines &out) const;
    ParsedData buildData(const Lines &read, const ReadSettings &settings) const;
};
