#pragma once

#include "BiffRecords.h"
#include "SheetTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a workbook's records hold that FreeXL does not expose: each sheet's
// visibility, and per cell the record that holds it, the raw number of a number
// cell (FreeXL turns date-formatted ones into text), booleans apart from error
// values, formula results and the merged ranges. Texts, names and dimensions
// are FreeXL's. Every length is checked against the data.
class BiffWorkbook
{
public:
    struct Sheet
    {
        std::uint32_t offset = 0;    // position of the sheet's BOF in the stream
        std::uint8_t visibility = 0; // 0 visible, 1 hidden, 2 very hidden
    };

    explicit BiffWorkbook(std::vector<std::uint8_t> stream) : m_stream(std::move(stream)) {}

    // Reads the workbook globals; false for an unknown version.
    bool parse();
    const std::vector<Sheet> &sheets() const { return m_sheets; }

    // Enters a cell for every cell record of the sheet, and its merged ranges.
    // Cells of text records get their text from FreeXL.
    bool readSheet(std::size_t index, SheetTable &table) const;

    static bool isTextRecord(std::uint16_t kind);
    // The records FreeXL reads a value from; it answers nothing for the others
    // (blanks and formulas), which keep what the record holds.
    static bool isReadByFreeXl(std::uint16_t kind);

private:
    void readCell(const Biff::Record &record, SheetTable &table, std::uint32_t &pendingFormula,
                  bool &formulaPending) const;
    std::string formulaText(const Biff::Record &record) const;

    std::vector<std::uint8_t> m_stream;
    std::vector<Sheet> m_sheets;
    bool m_biff8 = true;
    unsigned m_codePage = 1252;
};
