#pragma once

#include "IWorkSheet.h"

// An .xls workbook reader. The program takes one per file through GetXlsInterface
// and gives it back through ReleaseXlsInterface.
class ILibXlsInterface
{
public:
    virtual int Init() = 0;
    virtual int UnInit() = 0;
    // The path is UTF-8. Answers 0 when the workbook opened and its sheets were
    // parsed, 1 otherwise.
    virtual int OpenXlsFile(const char *path) = 0;
    virtual void CloseXlsFile() = 0;
    // Every sheet, hidden ones included; -1 without a workbook.
    virtual int GetSheetCount() = 0;
    virtual const char *GetSheetName(unsigned index) = 0;
    // Null for an index without a parsed sheet (hidden sheets are not parsed). The
    // sheet stays owned by the reader.
    virtual IWorkSheet *GetWorkSheet(unsigned index) = 0;
    virtual void ReleaseWorkSheet(IWorkSheet *sheet) = 0;
    virtual void CloseWorkSheet(unsigned index) = 0;

protected:
    ~ILibXlsInterface() = default;
};

extern "C" {
typedef int (*GetXlsInterfaceFunction)(ILibXlsInterface **xls);
typedef int (*ReleaseXlsInterfaceFunction)(ILibXlsInterface *xls);
}
