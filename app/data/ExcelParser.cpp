/*
 * Reads one sheet of an .xlsx or .xls workbook into records. The full read (startParse, up to
 * fullReadLimit rows) and the preview (loadTempDBFile, up to previewReadLimit on the caller's
 * thread) both go through readWorkbook. readWorkbook refreshes a hidden working copy, dispatches
 * on the file type, fills the records and deletes the copy. Sheet names are kept even when the
 * chosen sheet fails, so another one can be picked.
 */
#include "ExcelParser.h"

#include "Log.h"
#include "ParserMessage.h"
#include "XlsServiceLibrary.h"
#include "XlsxWorkbook.h"

#include <QCoreApplication>
#include <cerrno>

ExcelParser::~ExcelParser()
{
    stopWorker();
}

QString ExcelParser::getSheetName() const
{
    return getSheetList().value(getSheetIndex());
}

int ExcelParser::loadDBFile(int sheet)
{
    // The sheet is stored before the worker starts so that its read uses it; a nonzero start
    // result is only logged and returned.
    setSheetIndexValue(sheet);
    const int result = startWorker();
    if (result != 0)
        LOG_ERROR("NULL == m_readThread");
    return result;
}

int ExcelParser::parseXlsx(const QString &copy, int sheet, int rowLimit, Sheet &out) const
{
    XlsxWorkbook workbook(copy);
    if (!workbook.open()) {
        LOG_ERROR("NULL == workBook");
        out.error = ParserMessage::notAWorkbook(workbook.error());
        return -1;
    }
    out.sheetList = workbook.sheetNames();
    XlsxSheetReader::Cells cells;
    if (!workbook.readSheet(sheet, rowLimit, columnLimit, [this] { return stopRequested(); }, cells)) {
        LOG_ERROR("NULL == workSheet");
        out.error = ParserMessage::sheetUnreadable(workbook.error());
        return -1;
    }
    out.rows = std::move(cells.rows);
    // Columns past columnLimit are dropped, so a sheet reaching column 70 yields 50.
    out.columnCount = std::min(cells.lastColumn, columnLimit);
    // A preview tells from the sheet's dimension whether a full read would cut.
    out.cutAtLimit = cells.cutAtLimit && (rowLimit >= fullReadLimit || cells.declaredRows > fullReadLimit);
    return 0;
}

int ExcelParser::parseXls(const QString &copy, int sheet, int format, int rowLimit, Sheet &out) const
{
    // The service is loaded for this call and released when library goes out of scope; without it,
    // -1 is returned with no error text.
    const XlsServiceLibrary library;
    ILibXlsInterface *xls = library.xls();
    if (!xls)
        return -1;
    const int opened = xls->OpenXlsFile(copy.toUtf8().constData());
    if (opened != 0) {
        LOG_ERROR("opened xls fail. %s", copy.toUtf8().constData());
        out.error = QCoreApplication::translate("ExcelParser", "this is not an Excel 97-2003 workbook");
        // The library's own failure code is passed on.
        return opened;
    }
    // Sheet names are gathered before the sheet is fetched, so they survive a bad or negative
    // sheet index.
    const int sheets = xls->GetSheetCount();
    for (int i = 0; i < sheets; ++i)
        out.sheetList.append(QString::fromUtf8(xls->GetSheetName(static_cast<unsigned>(i))));
    IWorkSheet *workSheet = sheet >= 0 ? xls->GetWorkSheet(static_cast<unsigned>(sheet)) : nullptr;
    if (!workSheet) {
        LOG_ERROR("NULL == pWorkSheet");
        return -1;
    }
    workSheet->SetDateMode(format);
    readXlsData(workSheet, rowLimit, out);
    return 0;
}

void ExcelParser::readXlsData(IWorkSheet *sheet, int rowLimit, Sheet &out) const
{
    // Negative counts from the service are taken as 0.
    const int rows = std::max(0, sheet->Rows());
    out.columnCount = std::min(std::max(0, sheet->Cols()), columnLimit);
    // Compared with the larger of rowLimit and fullReadLimit, so a preview reports whether a full
    // read would cut.
    out.cutAtLimit = rows > std::max(rowLimit, int(fullReadLimit));
    const int end = std::min(rows, rowLimit);
    // A stop request ends the loop between rows and keeps the rows read so far.
    for (int r = 0; r < end && !stopRequested(); ++r) {
        QStringList row;
        row.reserve(out.columnCount);
        for (int c = 0; c < out.columnCount; ++c)
            row.append(QString::fromUtf8(sheet->GetCellString(r, c)));
        out.rows.append(row);
    }
}

int ExcelParser::readWorkbook(int sheet, int rowLimit, ReadSettings &settings, ParsedData &out)
{
    updateHiddenFile();
    settings = readSettings();
    Sheet read;
    // A file type other than the two workbook kinds leaves the result at -1.
    int result = -1;
    if (settings.fileType == XlsxFile)
        result = parseXlsx(settings.workingCopy, sheet, rowLimit, read);
    else if (settings.fileType == XlsFile)
        result = parseXls(settings.workingCopy, sheet, settings.format, rowLimit, read);
    if (result == 0) {
        fillRecords(out, read.rows, read.columnCount, settings.firstRowIsField);
        out.cutAtLimit = read.cutAtLimit;
    }
    // The sheet list is passed on even after a failure.
    out.sheetList = read.sheetList;
    if (result != 0)
        setLastError(read.error);
    const QString copy = getHiddenFilePath();
    // The working copy is deleted whatever the result.
    deleteTempFile();
    LOG_TRACE("rm = %d, err = %d", copy.isEmpty() ? 0 : 1, errno);
    return result;
}

int ExcelParser::startParse()
{
    beginParse();
    ReadSettings settings;
    ParsedData data;
    int result = readWorkbook(sheetIndexValue(), fullReadLimit, settings, data);
    // A stop request turns a successful read into a failure, so a partial sheet is never
    // committed.
    if (stopRequested())
        result = -1;
    if (result == 0)
        finishFullRead(std::move(data), settings.firstRowIsField);
    endParse();
    // The finish is signalled only after endParse, and only on success.
    if (result == 0)
        notifyFinished();
    return result;
}

int ExcelParser::loadTempDBFile(const QString &path, int sheet)
{
    setPath(path);
    setSheetIndexValue(sheet);
    // Earlier preview data is cleared first, so a failed preview leaves none behind.
    clearTempData();
    ReadSettings settings;
    ParsedData data;
    const int result = readWorkbook(sheet, previewReadLimit, settings, data);
    if (result == 0)
        setTempData(std::move(data), settings.firstRowIsField);
    else if (!data.sheetList.isEmpty())
        setSheetList(data.sheetList);
    if (settings.fileType == XlsFile)
        LOG_TRACE("%d", result);
    // Every failure code is reported as -1.
    return result == 0 ? 0 : -1;
}
