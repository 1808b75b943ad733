#pragma once

#include "ILibXlsInterface.h"
#include "WorkSheet.h"
#include "XlsWorkbook.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The workbook reader handed out by GetXlsInterface.
class LibXlsService final : public ILibXlsInterface
{
public:
    LibXlsService() = default;
    LibXlsService(const LibXlsService &) = delete;
    LibXlsService &operator=(const LibXlsService &) = delete;

    int Init() override;
    int UnInit() override;
    int OpenXlsFile(const char *path) override;
    void CloseXlsFile() override;
    int GetSheetCount() override;
    const char *GetSheetName(unsigned index) override;
    IWorkSheet *GetWorkSheet(unsigned index) override;
    void ReleaseWorkSheet(IWorkSheet *sheet) override;
    void CloseWorkSheet(unsigned index) override;

private:
    void retireSheets();

    std::unique_ptr<XlsWorkbook> m_workbook;
    std::map<int, std::unique_ptr<WorkSheet>> m_sheets;
    // Sheets of an earlier workbook of this reader: closed, but kept until UnInit
    // because a caller may still hold them.
    std::vector<std::unique_ptr<WorkSheet>> m_retired;
    std::mutex m_lock;
};
