#include "XlsWorkbook.h"

#include "CellText.h"
#include "CompoundFile.h"

#include <cstdio>
#include <freexl.h>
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

std::unique_ptr<BiffWorkbook> readBiff(const char *path)
{
    std::vector<std::uint8_t> file;
    if (!readWholeFile(path, file))
        return nullptr;
    CompoundFile container(file);
    std::vector<std::uint8_t> stream;
    if (!container.open() || !container.readStream({"Workbook", "Book"}, stream))
        return nullptr;
    auto biff = std::make_unique<BiffWorkbook>(std::move(stream));
    return biff->parse() ? std::move(biff) : nullptr;
}

} // namespace

XlsWorkbook::~XlsWorkbook()
{
    closeSources();
}

bool XlsWorkbook::open(const char *path)
{
    closeSources();
    m_names.clear();
    m_visibility.clear();
    if (!path)
        return false;
    m_biff = readBiff(path);
    if (!m_biff || freexl_open(path, &m_handle) != FREEXL_OK) {
        closeSources();
        return false;
    }
    unsigned count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK ||
        count != m_biff->sheets().size()) {
        closeSources();
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name) != FREEXL_OK) {
            closeSources();
            m_names.clear();
            m_visibility.clear();
            return false;
        }
        m_names.emplace_back(name ? name : "");
        m_visibility.push_back(m_biff->sheets()[i].visibility);
    }
    return true;
}

bool XlsWorkbook::isVisible(std::size_t index) const
{
    return index < m_visibility.size() && m_visibility[index] == 0;
}

std::unique_ptr<SheetTable> XlsWorkbook::readSheet(std::size_t index)
{
    if (!m_biff || !m_handle || index >= m_names.size())
        return nullptr;
    auto table = std::make_unique<SheetTable>();
    std::vector<std::uint32_t> textCells;
    if (!m_biff->readSheet(index, *table, textCells) || !fillTexts(index, *table, textCells))
        return nullptr;
    return table;
}

bool XlsWorkbook::fillTexts(std::size_t index, SheetTable &table, const std::vector<std::uint32_t> &textCells)
{
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK)
        return false;
    for (const std::uint32_t key : textCells) {
        const std::uint32_t row = SheetTable::rowOf(key);
        const std::uint32_t column = SheetTable::columnOf(key);
        XlsCell *cell = table.cell(row, column);
        if (!cell || !BiffWorkbook::isTextRecord(cell->kind))
            continue; // a later record took the cell over
        FreeXL_CellValue value;
        const bool text =
            freexl_get_cell_value(m_handle, row, static_cast<unsigned short>(column), &value) == FREEXL_OK &&
            (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT);
        if (!text) {
            // A text record FreeXL cannot give (outside its dimensions, say) is a
            // cell without text.
            table.removeCell(row, column);
            continue;
        }
        cell->text = value.value.text_value ? value.value.text_value : "";
        cell->number = CellText::leadingNumber(cell->text);
    }
    return true;
}

void XlsWorkbook::closeSources()
{
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_biff.reset();
}
