#pragma once

#include <cstdint>
#include <freexl.h>
#include <string>
#include <vector>

// A workbook opened by FreeXL: the reader of the sheet list, the sheet names,
// the dimensions and the cell values.
class FreeXlBook
{
public:
    FreeXlBook() = default;
    ~FreeXlBook();
    FreeXlBook(const FreeXlBook &) = delete;
    FreeXlBook &operator=(const FreeXlBook &) = delete;

    // FreeXL parses exactly these bytes, handed over as an anonymous in-memory
    // file: what it reads is what passed our checks, even if the file on disk
    // changes meanwhile.
    bool open(const std::vector<std::uint8_t> &file);
    unsigned sheetCount() const;
    bool sheetName(unsigned index, std::string &name) const;
    // Makes the sheet the one cells are read from; rows and columns count one
    // past the last of each.
    bool selectSheet(unsigned index, std::uint32_t &rows, std::uint32_t &columns);
    // The value at a position of the selected sheet; texts stay valid until close.
    bool cell(std::uint32_t row, std::uint32_t column, FreeXL_CellValue &value) const;

private:
    void close();

    const void *m_handle = nullptr;
};
