#include "XlsWorkbook.h"

#include "BiffCheck.h"
#include "CellText.h"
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

// The workbook stream of a file whose container and records are sound.
std::unique_ptr<BiffWorkbook> checkedWorkbook(const std::vector<std::uint8_t> &file)
{
    CompoundFile container(file);
    std::vector<std::uint8_t> stream;
    if (!container.open() || !container.readStream({"Workbook", "Book"}, stream) ||
        !BiffCheck(stream).isSound())
        return nullptr;
    auto biff = std::make_unique<BiffWorkbook>(std::move(stream));
    return biff->parse() ? std::move(biff) : nullptr;
}

void setNumber(XlsCell &cell, double value)
{
    cell.numeric = true;
    cell.number = value;
    cell.text = CellText::numberText(value);
}

// Puts FreeXL's value into the cell the records describe; false when FreeXL has
// no value for a cell it reads, which then counts as a cell without text.
bool applyValue(const FreeXL_CellValue &value, XlsCell &cell)
{
    switch (value.type) {
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        cell.numeric = false;
        cell.text = value.value.text_value ? value.value.text_value : "";
        cell.number = CellText::leadingNumber(cell.text);
        return true;
    case FREEXL_CELL_INT:
        // FreeXL answers booleans and error values alike as integers; the
        // record tells them apart.
        if (cell.kind != Biff::BoolErr)
            setNumber(cell, value.value.int_value);
        return true;
    case FREEXL_CELL_DOUBLE:
        setNumber(cell, value.value.double_value);
        return true;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // FreeXL writes date-formatted numbers as its own text; the record
        // keeps the number, which the date mode turns into text itself.
        return cell.numeric;
    default:
        return !BiffWorkbook::isReadByFreeXl(cell.kind);
    }
}

} // namespace

bool XlsWorkbook::open(const char *path)
{
    releaseSources();
    m_names.clear();
    m_visibility.clear();
    std::vector<std::uint8_t> file;
    if (!path || !readWholeFile(path, file))
        return false;
    std::unique_ptr<BiffWorkbook> biff = checkedWorkbook(file);
    auto book = std::make_unique<FreeXlBook>();
    // FreeXL answers a workbook it lost its place in with fewer sheets (often
    // none) than the sheet list holds.
    if (!biff || !book->open(file) || book->sheetCount() != biff->sheets().size())
        return false;
    std::vector<std::string> names(biff->sheets().size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!book->sheetName(static_cast<unsigned>(i), names[i]))
            return false;
        m_visibility.push_back(biff->sheets()[i].visibility);
    }
    m_names = std::move(names);
    m_biff = std::move(biff);
    m_book = std::move(book);
    return true;
}

bool XlsWorkbook::isVisible(std::size_t index) const
{
    return index < m_visibility.size() && m_visibility[index] == 0;
}

std::unique_ptr<SheetTable> XlsWorkbook::readSheet(std::size_t index)
{
    auto table = std::make_unique<SheetTable>();
    if (!m_biff || !m_book || !m_biff->readSheet(index, *table) || !fillValues(index, *table))
        return nullptr;
    return table;
}

bool XlsWorkbook::fillValues(std::size_t index, SheetTable &table)
{
    std::uint32_t rows = 0, columns = 0;
    if (!m_book->selectSheet(static_cast<unsigned>(index), rows, columns))
        return false;
    table.setDimensions(rows, columns);
    // A position FreeXL has no cell for (outside its dimensions) has no text.
    table.retainCells([this](std::uint32_t row, std::uint32_t column, XlsCell &cell) {
        FreeXL_CellValue value;
        return m_book->cell(row, column, value) && applyValue(value, cell);
    });
    return true;
}

void XlsWorkbook::releaseSources()
{
    m_book.reset();
    m_biff.reset();
}
