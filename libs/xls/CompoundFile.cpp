/*
 * Reads streams out of a compound file held in memory. open checks the header and takes the sector
 * sizes, the first directory sector and the first mini-FAT sector. readFat then gathers the FAT
 * from the header's ids and any DIFAT chain, and readDirectory follows the directory chain to
 * build the entries and loads the mini FAT and the root's mini stream. readStream finds an entry
 * by name and reads it from mini sectors or regular sectors depending on its size. Each sector id
 * and chain is checked against the file size and a step limit, so a bad or looping chain returns
 * false.
 */
#include "CompoundFile.h"

#include <algorithm>
#include <cstring>

namespace {

// The bytes every accepted file must begin with; open rejects any file without them.
constexpr std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t freeSector = 0xFFFFFFFF;
// Ids above this value are markers such as endOfChain and freeSector, not sectors.
constexpr std::uint32_t maxRegularSector = 0xFFFFFFFA;
constexpr std::size_t headerSize = 512;
constexpr std::size_t headerDifatEntries = 109;
constexpr std::size_t directoryEntrySize = 128;
constexpr std::size_t directoryNameBytes = 64;
constexpr std::uint8_t streamEntry = 2;
constexpr std::uint8_t rootEntry = 5;

std::uint16_t u16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t u64(const std::uint8_t *p)
{
    return static_cast<std::uint64_t>(u32(p)) | (static_cast<std::uint64_t>(u32(p + 4)) << 32);
}

} // namespace

bool CompoundFile::open()
{
    if (m_file.size() < headerSize || std::memcmp(m_file.data(), signature, sizeof signature) != 0)
        return false;
    const std::uint8_t *header = m_file.data();
    // Only shifts 9 and 12 (512- and 4096-byte sectors) and mini shift 6 (64-byte mini sectors)
    // are accepted.
    const unsigned sectorShift = u16(header + 0x1E);
    const unsigned miniShift = u16(header + 0x20);
    if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
        return false;
    m_sectorSize = std::size_t(1) << sectorShift;
    m_miniSectorSize = std::size_t(1) << miniShift;
    m_firstDirectorySector = u32(header + 0x30);
    m_miniCutoff = u32(header + 0x38);
    m_firstMiniFatSector = u32(header + 0x3C);
    return readFat() && readDirectory();
}

bool CompoundFile::sectorInFile(std::uint32_t sector) const
{
    if (sector > maxRegularSector)
        return false;
    const std::size_t offset = sectorOffset(sector);
    // The whole sector must lie inside the file, not just its first byte.
    return offset >= m_sectorSize && offset <= m_file.size() && m_file.size() - offset >= m_sectorSize;
}

std::size_t CompoundFile::sectorOffset(std::uint32_t sector) const
{
    // Sector 0 follows the 512-byte header, so in a file with 512-byte sectors, sector 2 sits at
    // offset 1536.
    return (static_cast<std::size_t>(sector) + 1) * m_sectorSize;
}

bool CompoundFile::readFat()
{
    const std::uint8_t *header = m_file.data();
    const std::uint32_t fatSectors = u32(header + 0x2C);
    // A FAT can have no more sectors than the file itself, and a FAT of 0 sectors is rejected.
    const std::size_t sectorsInFile = m_file.size() / m_sectorSize;
    if (fatSectors == 0 || fatSectors > sectorsInFile)
        return false;

    std::vector<std::uint32_t> fatSectorIds;
    // The header holds up to 109 FAT sector ids; free ids are skipped.
    for (std::size_t i = 0; i < headerDifatEntries && fatSectorIds.size() < fatSectors; ++i) {
        const std::uint32_t id = u32(header + 0x4C + 4 * i);
        if (id != freeSector)
            fatSectorIds.push_back(id);
    }
    // Further FAT sector ids live in a chain of DIFAT sectors; bounded by the file.
    std::uint32_t difat = u32(header + 0x44);
    // Each DIFAT sector holds sectorSize / 4 - 1 ids and ends with the id of the next DIFAT
    // sector, giving 127 ids for 512-byte sectors.
    const std::size_t idsPerDifat = m_sectorSize / 4 - 1;
    std::size_t steps = 0;
    while (fatSectorIds.size() < fatSectors && difat != endOfChain && difat != freeSector) {
        // steps may not exceed the file's sector count, so a looping DIFAT chain fails instead of
        // running forever.
        if (!sectorInFile(difat) || ++steps > sectorsInFile)
            return false;
        const std::uint8_t *data = m_file.data() + sectorOffset(difat);
        for (std::size_t i = 0; i < idsPerDifat && fatSectorIds.size() < fatSectors; ++i) {
            const std::uint32_t id = u32(data + 4 * i);
            if (id != freeSector)
                fatSectorIds.push_back(id);
        }
        difat = u32(data + 4 * idsPerDifat);
    }
    if (fatSectorIds.size() < fatSectors)
        return false;

    m_fat.clear();
    // Each FAT sector adds sectorSize / 4 next-sector entries, 128 for 512-byte sectors.
    m_fat.reserve(fatSectorIds.size() * (m_sectorSize / 4));
    for (const std::uint32_t id : fatSectorIds) {
        if (!sectorInFile(id))
            return false;
        const std::uint8_t *data = m_file.data() + sectorOffset(id);
        for (std::size_t i = 0; i < m_sectorSize / 4; ++i)
            m_fat.push_back(u32(data + 4 * i));
    }
    return true;
}

bool CompoundFile::readChain(const std::vector<std::uint32_t> &table, std::uint32_t start,
                             std::size_t unitSize, const std::vector<std::uint8_t> &source,
                             std::size_t sourceBase, bool sectors, std::vector<std::uint8_t> &out) const
{
    out.clear();
    // Every unit of a chain lies in the source, each once: more steps mean a loop.
    const std::size_t maxSteps = std::min(table.size(), source.size() / unitSize);
    std::uint32_t unit = start;
    std::size_t steps = 0;
    while (unit != endOfChain) {
        // An id outside the table, such as freeSector, fails the read.
        if (unit >= table.size() || ++steps > maxSteps)
            return false;
        // Sectors are counted from after the header; mini units are packed from sourceBase within
        // the mini stream.
        const std::size_t offset = sectors ? sectorOffset(unit) : sourceBase + unit * unitSize;
        if (offset > source.size() || source.size() - offset < unitSize)
            return false;
        out.insert(out.end(), source.begin() + static_cast<std::ptrdiff_t>(offset),
                   source.begin() + static_cast<std::ptrdiff_t>(offset + unitSize));
        unit = table[unit];
    }
    return true;
}

bool CompoundFile::readSectorChain(std::uint32_t start, std::vector<std::uint8_t> &out) const
{
    return readChain(m_fat, start, m_sectorSize, m_file, 0, true, out);
}

bool CompoundFile::readDirectory()
{
    std::vector<std::uint8_t> directory;
    if (!readSectorChain(m_firstDirectorySector, directory))
        return false;
    m_entries.clear();
    for (std::size_t offset = 0; offset + directoryEntrySize <= directory.size();
         offset += directoryEntrySize) {
        const std::uint8_t *entry = directory.data() + offset;
        DirectoryEntry e;
        // FreeXL reads the name as long as the entry says: it must stay in its field.
        const std::size_t nameBytes = u16(entry + 0x40);
        if (nameBytes > directoryNameBytes)
            return false;
        // Reads UTF-16 units up to nameBytes or the first zero unit; units beyond ASCII become
        // '?'.
        for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
            const std::uint16_t c = u16(entry + i);
            if (c == 0)
                break;
            e.name += (c < 0x80) ? static_cast<char>(c) : '?';
        }
        e.type = entry[0x42];
        e.start = u32(entry + 0x74);
        // For files with 512-byte sectors only the low 32 bits of the size are read; for 4096-byte
        // sectors all 64 bits are read.
        e.size = (m_sectorSize == 512) ? u32(entry + 0x78) : u64(entry + 0x78);
        m_entries.push_back(e);
    }
    // The first entry must be the root, whose start sector begins the mini stream read below.
    if (m_entries.empty() || m_entries[0].type != rootEntry)
        return false;

    // The mini stream (small streams packed in 64-byte units) is the root's data.
    m_miniFat.clear();
    m_miniStream.clear();
    // Without a mini FAT both mini tables stay empty, so a small stream of nonzero size then fails
    // to read in readStream.
    if (m_firstMiniFatSector != endOfChain && m_firstMiniFatSector != freeSector) {
        std::vector<std::uint8_t> miniFat;
        if (!readSectorChain(m_firstMiniFatSector, miniFat))
            return false;
        for (std::size_t i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat.push_back(u32(miniFat.data() + i));
        if (!readSectorChain(m_entries[0].start, m_miniStream))
            return false;
    }
    return true;
}

bool CompoundFile::readStream(const std::vector<std::string> &names, std::vector<std::uint8_t> &stream) const
{
    const auto named =
        std::find_if(m_entries.begin(), m_entries.end(), [&names](const DirectoryEntry &entry) {
            return std::find(names.begin(), names.end(), entry.name) != names.end();
        });
    // The first entry whose name is in names is used; if it is not a stream, or claims more bytes
    // than the file holds, the call fails.
    if (named == m_entries.end() || named->type != streamEntry || named->size > m_file.size())
        return false;
    // Streams smaller than the header's cutoff are read from mini sectors of the mini stream, and
    // all others from regular sectors.
    const bool small = named->size < m_miniCutoff;
    const bool read =
        small ? readChain(m_miniFat, named->start, m_miniSectorSize, m_miniStream, 0, false, stream)
              : readSectorChain(named->start, stream);
    // Chains cover whole units, so the data read is at least the stated size and is cut down to
    // it; a 700-byte stream in 512-byte sectors reads 1024 bytes and keeps 700.
    if (!read || stream.size() < named->size)
        return false;
    stream.resize(static_cast<std::size_t>(named->size));
    return true;
}
