#include "XlsWorkbook.h"

#include "CompoundFile.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

bool readWholeFile(const char *path, std::vector<std::uint8_t> &data)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    struct stat st;
    bool ok = ::fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        data.resize(static_cast<std::size_t>(st.st_size));
        ok = data.empty() || std::fread(data.data(), 1, data.size(), file) == data.size();
    }
    std::fclose(file);
    return ok;
}

} // namespace

bool XlsWorkbook::open(const char *path)
{
    m_biff.reset();
    m_names.clear();
    m_visibility.clear();
    std::vector<std::uint8_t> file;
    if (!path || !readWholeFile(path, file))
        return false;
    CompoundFile container(file);
    std::vector<std::uint8_t> stream;
    if (!container.open() || !container.readStream({"Workbook", "Book"}, stream))
        return false;
    auto biff = std::make_unique<BiffWorkbook>(std::move(stream));
    if (!biff->parse())
        return false;
    for (const BiffWorkbook::Sheet &sheet : biff->sheets()) {
        m_names.push_back(sheet.name);
        m_visibility.push_back(sheet.visibility);
    }
    m_biff = std::move(biff);
    return true;
}

bool XlsWorkbook::isVisible(std::size_t index) const
{
    return index < m_visibility.size() && m_visibility[index] == 0;
}

std::unique_ptr<SheetTable> XlsWorkbook::readSheet(std::size_t index) const
{
    auto table = std::make_unique<SheetTable>();
    if (!m_biff || !m_biff->readSheet(index, *table))
        return nullptr;
    return table;
}
