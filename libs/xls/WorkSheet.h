#pragma once

#include "IWorkSheet.h"
#include "SheetTable.h"

#include <memory>
#include <string>

// A parsed sheet. It owns a copy of its cells, so it stays readable after its
// workbook was closed, until Close.
class WorkSheet final : public IWorkSheet
{
public:
    explicit WorkSheet(std::unique_ptr<SheetTable> table);

    int Rows() override;
    int Cols() override;
    int GetCellType(int row, int col) override;
    int GetCellInt(int row, int col) override;
    double GetCellDouble(int row, int col) override;
    const char *GetCellString(int row, int col) override;
    const char *GetCellFormula(int row, int col) override;
    void Close() override;
    void SetDateMode(int mode) override;

private:
    enum class Miss
    {
        None,
        OutOfRange, // no sheet, or the position lies outside it
        NoText,     // hidden by a merged range, or no record there
    };

    const XlsCell *lookup(int row, int col, Miss &miss) const;
    const XlsCell *numberLookup(int row, int col) const;
    int rowCount() const;

    std::unique_ptr<SheetTable> m_table;
    std::string m_text;
    int m_dateMode = 0;
};
