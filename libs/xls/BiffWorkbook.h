#pragma once

#include "SheetTable.h"

#include <cstdint>
#include <string>
#include <vector>

// A BIFF5 or BIFF8 workbook stream: the sheet list with names and visibility,
// the shared-string table and, per sheet, its cells with the record that holds
// each, its raw number and its text. Every length read from the stream is checked
// against the data, so a damaged workbook reads short or fails, never overruns.
class BiffWorkbook
{
public:
    struct Sheet
    {
        std::uint32_t offset = 0;    // position of the sheet's BOF in the stream
        std::uint8_t visibility = 0; // 0 visible, 1 hidden, 2 very hidden
        std::string name;            // UTF-8
    };

    explicit BiffWorkbook(std::vector<std::uint8_t> stream) : m_stream(std::move(stream)) {}

    // Reads the workbook globals; false for an unknown version, an encrypted
    // workbook or a stream without sheets.
    bool parse();
    const std::vector<Sheet> &sheets() const { return m_sheets; }

    // Fills the table with the sheet's dimensions, merged ranges and cells.
    bool readSheet(std::size_t index, SheetTable &table) const;

private:
    struct Record
    {
        std::uint16_t type = 0;
        const std::uint8_t *data = nullptr;
        std::size_t size = 0;
    };

    bool recordAt(std::size_t &position, Record &record) const;
    void readSheetEntry(const Record &record);
    void readSharedStrings(const Record &sst, std::size_t position);
    void readCell(const Record &record, SheetTable &table, std::uint32_t &pendingFormula,
                  bool &formulaPending) const;
    // A label's or a formula result's string at the start of the data.
    std::string recordString(const std::uint8_t *data, std::size_t size) const;

    std::vector<std::uint8_t> m_stream;
    std::vector<Sheet> m_sheets;
    std::vector<std::string> m_sharedStrings;
    bool m_biff8 = true;
    unsigned m_codePage = 1252;
};
