#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads one stream out of an OLE2 compound document (the container of .xls
// workbooks). Every offset, chain and directory entry is checked against the
// file, so a damaged file only makes the read fail; the same checks decide
// whether FreeXL may be given the file.
class CompoundFile
{
public:
    explicit CompoundFile(const std::vector<std::uint8_t> &file) : m_file(file) {}

    // Answers false when the file is no compound document or its tables are broken.
    bool open();
    // The stream of the first directory entry named exactly one of the names,
    // the one FreeXL takes; false when that entry is no stream or breaks a chain.
    bool readStream(const std::vector<std::string> &names, std::vector<std::uint8_t> &stream) const;

private:
    struct DirectoryEntry
    {
        std::string name; // ASCII as is, other characters as '?'
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    bool readFat();
    bool readChain(const std::vector<std::uint32_t> &table, std::uint32_t start, std::size_t unitSize,
                   const std::vector<std::uint8_t> &source, std::size_t sourceBase, bool sectors,
                   std::vector<std::uint8_t> &out) const;
    bool readSectorChain(std::uint32_t start, std::vector<std::uint8_t> &out) const;
    bool readDirectory();
    bool sectorInFile(std::uint32_t sector) const;
    std::size_t sectorOffset(std::uint32_t sector) const;

    const std::vector<std::uint8_t> &m_file;
    std::size_t m_sectorSize = 512;
    std::size_t m_miniSectorSize = 64;
    std::uint32_t m_miniCutoff = 4096;
    std::uint32_t m_firstDirectorySector = 0;
    std::uint32_t m_firstMiniFatSector = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<std::uint8_t> m_miniStream;
    std::vector<DirectoryEntry> m_entries;
};
