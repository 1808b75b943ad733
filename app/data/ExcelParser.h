#pragma once

#include "Parser.h"

#include <QList>
#include <QStringList>

class IWorkSheet;

// An Excel workbook: .xlsx through our own package reader, .xls through the
// VLibXls service, loaded for each read. Both give one sheet's first 50 columns.
class ExcelParser : public Parser
{
public:
    static constexpr int columnLimit = 50;

    ExcelParser() = default;
    ~ExcelParser() override;

    int loadTempDBFile(const QString &path, int sheet) override;
    int getSheetIndex() const override { return sheetIndexValue(); }
    // The sheet the next full read takes; loadDBFile stores it too.
    void setSheetIndex(int sheet) { setSheetIndexValue(sheet); }
    QString getSheetName() const override;
    int loadDBFile(int sheet) override;
    int startParse() override;

    // One sheet's rows, from row 1, up to rowLimit: 0, or the failure's code.
    struct Sheet
    {
        QList<QStringList> rows;
        int columnCount = 0;
        bool cutAtLimit = false;
        QStringList sheetList;
        // Why the read failed, in words for the user.
        QString error;
    };
    int parseXlsx(const QString &copy, int sheet, int rowLimit, Sheet &out) const;
    int parseXls(const QString &copy, int sheet, int format, int rowLimit, Sheet &out) const;

private:
    // Reads the working copy of the configured type; the copy is deleted after.
    int readWorkbook(int sheet, int rowLimit, ReadSettings &settings, ParsedData &out);
    void readXlsData(IWorkSheet *sheet, int rowLimit, Sheet &out) const;
};
