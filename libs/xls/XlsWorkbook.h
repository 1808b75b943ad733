#pragma once

#include "BiffWorkbook.h"
#include "SheetTable.h"

#include <memory>
#include <string>
#include <vector>

// An opened .xls file: the workbook stream taken out of its compound-document
// container. Sheets are read out of it into tables of their own, after which
// the raw records can go and only the sheet list stays.
class XlsWorkbook
{
public:
    // False when the file is missing, no BIFF5/BIFF8 workbook, encrypted or damaged.
    bool open(const char *path);
    std::size_t sheetCount() const { return m_names.size(); }
    const std::string &sheetName(std::size_t index) const { return m_names[index]; }
    bool isVisible(std::size_t index) const;
    // The sheet's cells, or null when the sheet cannot be read.
    std::unique_ptr<SheetTable> readSheet(std::size_t index) const;
    void dropRecords() { m_biff.reset(); }

private:
    std::unique_ptr<BiffWorkbook> m_biff;
    std::vector<std::string> m_names;
    std::vector<std::uint8_t> m_visibility;
};
