/*
 * Wraps a FreeXL handle. open copies the given bytes into an anonymous memory file and opens it by
 * its /proc path. The other calls reach FreeXL only while a handle exists. selectSheet must come
 * before cell, because cell reads whichever sheet FreeXL holds as active. close runs on every open
 * and on destruction, so one object can be reopened.
 */
#include "FreeXlBook.h"

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::vector<std::uint8_t> &data)
{
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes after what was written; a zero or
    // negative result ends it as a failure.
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

FreeXlBook::~FreeXlBook()
{
    close();
}

void FreeXlBook::close()
{
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
}

bool FreeXlBook::open(const std::vector<std::uint8_t> &file)
{
    // Drops any earlier workbook first, so a failed open leaves no handle behind.
    close();
    const int fd = ::memfd_create("workbook", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    bool opened = false;
    if (writeAll(fd, file)) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        // FreeXL wants its handle closed even when the open failed.
        opened = freexl_open(path, &m_handle) == FREEXL_OK;
        if (!opened)
            close();
    }
    ::close(fd);
    return opened;
}

unsigned FreeXlBook::sheetCount() const
{
    unsigned count = 0;
    if (!m_handle || freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return 0;
    return count;
}

bool FreeXlBook::sheetName(unsigned index, std::string &name) const
{
    const char *text = nullptr;
    // FreeXL takes the index as unsigned short; without this check 65536 would wrap to sheet 0.
    if (!m_handle || index > 0xFFFF ||
        freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(index), &text) != FREEXL_OK)
        return false;
    name = text ? text : "";
    return true;
}

bool FreeXlBook::selectSheet(unsigned index, std::uint32_t &rows, std::uint32_t &columns)
{
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (!m_handle || index > 0xFFFF ||
        freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &rowCount, &columnCount) != FREEXL_OK)
        return false;
    rows = rowCount;
    columns = columnCount;
    return true;
}

bool FreeXlBook::cell(std::uint32_t row, std::uint32_t column, FreeXL_CellValue &value) const
{
    return m_handle && column <= 0xFFFF &&
           freexl_get_cell_value(m_handle, row, static_cast<unsigned short>(column), &value) == FREEXL_OK;
}
