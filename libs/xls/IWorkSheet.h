#pragma once

// One parsed sheet of an .xls workbook. Rows and columns count from 0; texts are
// UTF-8 and owned by the sheet.
class IWorkSheet
{
public:
    virtual int Rows() = 0;
    virtual int Cols() = 0;
    // The BIFF record number of the cell (253 for a shared-string text), -1 on error.
    virtual int GetCellType(int row, int col) = 0;
    virtual int GetCellInt(int row, int col) = 0;
    virtual double GetCellDouble(int row, int col) = 0;
    // Never null; valid until the next GetCellString on this sheet.
    virtual const char *GetCellString(int row, int col) = 0;
    virtual const char *GetCellFormula(int row, int col) = 0;
    // Frees the sheet's cells; every later operation reports an error.
    virtual void Close() = 0;
    // 1: numbers are answered as date and time text; any other mode keeps "%.15g".
    virtual void SetDateMode(int mode) = 0;

protected:
    ~IWorkSheet() = default;
};
