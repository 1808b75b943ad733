#pragma once

#include "SheetTable.h"

#include <cstdint>
#include <string>
#include <vector>

// The records of a BIFF5 or BIFF8 workbook stream that the reader needs beyond
// what FreeXL answers: each sheet's visibility, and per cell the record that
// holds it and its raw number (FreeXL turns date-formatted numbers into text and
// does not say which record a cell came from).
class BiffWorkbook
{
public:
    struct Sheet
    {
        std::uint32_t offset = 0;    // position of the sheet's BOF in the stream
        std::uint8_t visibility = 0; // 0 visible, 1 hidden, 2 very hidden
    };

    explicit BiffWorkbook(std::vector<std::uint8_t> stream) : m_stream(std::move(stream)) {}

    // Reads the workbook globals; false for an unknown version, an encrypted
    // workbook or a stream without sheets.
    bool parse();
    const std::vector<Sheet> &sheets() const { return m_sheets; }
    // Records whose text the caller fills: shared-string, label and rich-text cells.
    static bool isTextRecord(std::uint16_t kind);

    // Fills the table with the sheet's dimensions, merged ranges and cells. Cells
    // whose text lives in the shared-string table or in a label record are listed
    // in textCells (keys of SheetTable) for the caller to fill.
    bool readSheet(std::size_t index, SheetTable &table, std::vector<std::uint32_t> &textCells) const;

private:
    struct Record
    {
        std::uint16_t type = 0;
        const std::uint8_t *data = nullptr;
        std::size_t size = 0;
    };

    bool recordAt(std::size_t &position, Record &record) const;
    void readCell(const Record &record, SheetTable &table, std::vector<std::uint32_t> &textCells,
                  std::uint32_t &pendingFormula, bool &formulaPending) const;
    std::string decodeString(const std::uint8_t *data, std::size_t size) const;

    std::vector<std::uint8_t> m_stream;
    std::vector<Sheet> m_sheets;
    bool m_biff8 = true;
    unsigned m_codePage = 1252;
};
