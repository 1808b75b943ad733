/*
 * Serves the reader interface over one XlsWorkbook at a time. OpenXlsFile parses each visible
 * sheet into a WorkSheet keyed by its index, then drops the workbook's parse sources; its sheet
 * list stays for counts and names. The mutex guards the sheet map and the retired list, which
 * between them hold every WorkSheet handed out until UnInit.
 */
#include "LibXlsService.h"

#include "Log.h"

int LibXlsService::Init()
{
    LOG_ERROR("Init error.");
    return -1;
}

int LibXlsService::UnInit()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto &entry : m_sheets)
            entry.second->Close();
        m_sheets.clear();
        m_retired.clear();
    }
    m_workbook.reset();
    LOG_TRACE("out");
    return 0;
}

void LibXlsService::retireSheets()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto &entry : m_sheets) {
        entry.second->Close();
        // Moved rather than freed: a pointer from GetWorkSheet on the earlier workbook stays
        // valid, though closed.
        m_retired.push_back(std::move(entry.second));
    }
    m_sheets.clear();
}

int LibXlsService::OpenXlsFile(const char *path)
{
    retireSheets();
    m_workbook = std::make_unique<XlsWorkbook>();
    if (!m_workbook->open(path) || m_workbook->sheetCount() == 0) {
        m_workbook.reset();
        LOG_ERROR("打开文件失败");
        return 1;
    }
    for (std::size_t index = 0; index < m_workbook->sheetCount(); ++index) {
        // Hidden sheets get no map entry, so GetWorkSheet answers null at their index.
        if (!m_workbook->isVisible(index)) {
            LOG_ERROR("xls_parseWorkSheet fail. rt = ");
            continue;
        }
        std::unique_ptr<SheetTable> table = m_workbook->readSheet(index);
        if (!table)
            continue;
        std::lock_guard<std::mutex> guard(m_lock);
        m_sheets[static_cast<int>(index)] = std::make_unique<WorkSheet>(std::move(table));
    }
    m_workbook->releaseSources();
    LOG_TRACE("Open. file = %s", path);
    return 0;
}

void LibXlsService::CloseXlsFile()
{
    m_workbook.reset();
}

int LibXlsService::GetSheetCount()
{
    return m_workbook ? static_cast<int>(m_workbook->sheetCount()) : -1;
}

const char *LibXlsService::GetSheetName(unsigned index)
{
    if (!m_workbook || index >= m_workbook->sheetCount())
        return "";
    // The pointer lives in the workbook's name list, so it holds only until the next OpenXlsFile
    // or CloseXlsFile.
    return m_workbook->sheetName(index).c_str();
}

IWorkSheet *LibXlsService::GetWorkSheet(unsigned index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_sheets.find(static_cast<int>(index));
    return found == m_sheets.end() ? nullptr : found->second.get();
}

void LibXlsService::ReleaseWorkSheet(IWorkSheet *sheet)
{
    // Closing frees the cells, but the WorkSheet stays in the map, so a later GetWorkSheet at that
    // index answers the same, now empty, sheet.
    if (sheet)
        sheet->Close();
}

void LibXlsService::CloseWorkSheet(unsigned index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_sheets.find(static_cast<int>(index));
    if (found != m_sheets.end())
        found->second->Close();
}
