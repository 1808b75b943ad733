#pragma once

#include "BiffWorkbook.h"
#include "SheetTable.h"

#include <memory>
#include <string>
#include <vector>

// An opened .xls file: FreeXL reads the container, the sheet names and the texts;
// the workbook's own records give visibility, record kinds and raw numbers.
// Everything a sheet needs is copied out, so the file's handles can go at once.
class XlsWorkbook
{
public:
    XlsWorkbook() = default;
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook &) = delete;
    XlsWorkbook &operator=(const XlsWorkbook &) = delete;

    // False when the file is missing, no BIFF5/BIFF8 workbook, encrypted or damaged.
    bool open(const char *path);
    std::size_t sheetCount() const { return m_names.size(); }
    const std::string &sheetName(std::size_t index) const { return m_names[index]; }
    bool isVisible(std::size_t index) const;
    // The sheet's cells, or null when the sheet cannot be read.
    std::unique_ptr<SheetTable> readSheet(std::size_t index);
    // Drops the file's handles and raw records; names and visibility stay.
    void closeSources();

private:
    bool fillTexts(std::size_t index, SheetTable &table, const std::vector<std::uint32_t> &textCells);

    const void *m_handle = nullptr;
    std::unique_ptr<BiffWorkbook> m_biff;
    std::vector<std::string> m_names;
    std::vector<std::uint8_t> m_visibility;
};
