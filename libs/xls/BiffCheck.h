#pragma once

#include "BiffRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The structural checks a workbook stream must pass before FreeXL may parse it.
// FreeXL walks the records one after another and trusts the lengths it finds in
// them: a length that breaks the framing, a string longer than its record or a
// second dimension record in a sheet makes it read past its buffers. A sound
// stream frames end to end, starts every sheet where the sheet list says, keeps
// every string inside its record and gives each sheet one dimension record at
// most, within the format's limits and small enough that FreeXL's tables of
// all sheets together stay within what one full sheet needs.
class BiffCheck
{
public:
    explicit BiffCheck(const std::vector<std::uint8_t> &stream) : m_stream(stream) {}

    bool isSound();

private:
    struct Dimensions
    {
        std::uint32_t firstRow, endRow, firstColumn, endColumn; // end: one past the last
    };

    bool next(std::size_t &position, Biff::Record &record) const;
    bool checkGlobals(std::size_t &position);
    bool checkSheet(std::size_t &position, std::uint64_t &claimedCells) const;
    bool checkTail(std::size_t position) const;
    bool checkRecord(const Biff::Record &record) const;
    bool checkStrings(const Biff::Record &record) const;
    Dimensions dimensions(const Biff::Record &record) const;
    bool checkDimension(const Biff::Record &record) const;
    std::uint64_t dimensionCells(const Biff::Record &record) const;
    bool checkSharedStrings(const Biff::Record &sst, std::size_t &position) const;
    // A string that starts at data: a BIFF8 one with its option byte (and any
    // rich-text and phonetic parts), or a BIFF5 one of plain bytes; countBytes is
    // the size of its character count, 1 or 2.
    bool stringFits(const std::uint8_t *data, std::size_t size, std::size_t countBytes) const;

    const std::vector<std::uint8_t> &m_stream;
    bool m_biff8 = true;
    std::vector<std::uint32_t> m_sheetOffsets;
};
