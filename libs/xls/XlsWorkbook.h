#pragma once

#include "BiffWorkbook.h"
#include "FreeXlBook.h"
#include "SheetTable.h"

#include <memory>
#include <string>
#include <vector>

// An opened .xls file. The file must pass the structural checks of its
// compound-document container and of its workbook stream before FreeXL parses
// it; FreeXL then gives the sheet list, names, dimensions and cell values, and
// the stream's own records what FreeXL does not expose. Sheets are read into
// tables of their own, after which both sources can go and only the sheet list
// stays.
class XlsWorkbook
{
public:
    // False when the file is missing, no BIFF5/BIFF8 workbook, encrypted,
    // damaged, or one FreeXL cannot follow.
    bool open(const char *path);
    std::size_t sheetCount() const { return m_names.size(); }
    const std::string &sheetName(std::size_t index) const { return m_names[index]; }
    bool isVisible(std::size_t index) const;
    // The sheet's cells, or null when the sheet cannot be read.
    std::unique_ptr<SheetTable> readSheet(std::size_t index);
    void releaseSources();

private:
    bool fillValues(std::size_t index, SheetTable &table);

    std::unique_ptr<BiffWorkbook> m_biff;
    std::unique_ptr<FreeXlBook> m_book;
    std::vector<std::string> m_names;
    std::vector<std::uint8_t> m_visibility;
};
