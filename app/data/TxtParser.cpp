/*
 * Reads a delimited text file from its working copy one line at a time, decoding, trimming and
 * checking each line before turning the lines into records. loadTempDBFile reads a preview of at
 * most previewReadLimit lines. loadDBFile starts the worker, whose startParse reads up to
 * fullReadLimit lines. Both go through readFileData, which asks refusal about every line and stops
 * at the first reason. buildData then splits the kept lines and fills the records. A stop request
 * ends a read early and makes a full parse report failure.
 */
#include "TxtParser.h"

#include "DataFileType.h"
#include "Log.h"
#include "ParserMessage.h"
#include "PathHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <cerrno>

namespace {

// Each line is decoded as UTF-8 while its invalid sequences are counted. If there are any and a
// GBK codec exists, the whole line is decoded again as GBK, not just the bad part. Without GBK,
// the UTF-8 text with its replacement characters is kept. Both codecs are looked up once.
QString decodeLine(const QByteArray &bytes)
{
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 || !gbk)
        return text;
    return gbk->toUnicode(bytes);
}

// Strips every trailing CR and LF, so "a,b\r\n" becomes "a,b".
QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// A separator made of white space must survive at the start of a line, or the
// line's values would move one column to the left.
bool separatorIsBlank(const QString &spliter)
{
    // True for separators such as "\t" or " ". An empty separator is not blank.
    return !spliter.isEmpty() && spliter.trimmed().isEmpty();
}

QStringList splitLine(const QString &line, const QString &spliter)
{
    // With no separator, the whole line is a single cell.
    if (spliter.isEmpty())
        return {line};
    // Empty parts are kept, so "a,,b" gives three cells and "a," gives two, and each value stays
    // in its column.
    return line.split(spliter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int partCount(const QString &line, const QString &spliter)
{
    // Counts cells without building the list: "a,,b" with "," holds 2 separators, so 3 parts.
    return spliter.isEmpty() ? 1 : line.count(spliter, Qt::CaseSensitive) + 1;
}

// Counts the lines left in the file, up to limit, without keeping them.
int linesLeft(QFile &file, int limit)
{
    // Reads 64 KiB blocks and counts newlines until limit is reached. A last line with no newline
    // counts once if there is still room: "x\ny" with limit 5 gives 1 + 1 = 2.
    int count = 0;
    char buffer[1 << 16];
    bool inLine = false;
    qint64 got = 0;
    while (count < limit && (got = file.read(buffer, sizeof buffer)) > 0) {
        for (qint64 i = 0; i < got && count < limit; ++i) {
            if (buffer[i] == '\n') {
                ++count;
                inLine = false;
            } else {
                inLine = true;
            }
        }
    }
    return count + (inLine && count < limit ? 1 : 0);
}

bool hasWorkbookSuffix(const QString &path)
{
    // The suffix is compared in lower case, so "Data.XLSX" matches.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls");
}

} // namespace

TxtParser::~TxtParser()
{
    // The worker is stopped before the parser's members are destroyed.
    stopWorker();
}

QString TxtParser::getSheetName() const
{
    return fileNameOfPath(getPath());
}

int TxtParser::loadDBFile(int)
{
    // The worker thread runs startParse. A nonzero start result is logged and passed back.
    const int result = startWorker();
    if (result != 0)
        LOG_ERROR("NULL == m_readThread");
    return result;
}

int TxtParser::readFileData(int lineLimit, Lines &out)
{
    // The working copy is refreshed before the settings are read, so settings.workingCopy names
    // it.
    updateHiddenFile();
    const ReadSettings settings = readSettings();
    QFile file(settings.workingCopy);
    // On an empty path or a failed open, the copy is still deleted and errno is logged.
    if (settings.workingCopy.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        deleteTempFile();
        LOG_ERROR("%d", errno);
        return -1;
    }
    // A blank separator turns trimming off. With a tab separator, "\tb" trimmed would become "b",
    // moving b into column 0.
    const bool keepBlankStart = separatorIsBlank(settings.spliter);
    QString refused;
    // The loop ends at end of file, at lineLimit, at the first refusal, or on a stop request.
    while (!file.atEnd() && out.lines.size() < lineLimit && refused.isEmpty()) {
        if (stopRequested())
            break;
        const QByteArray bytes = withoutLineEnd(file.readLine());
        const QString decoded = decodeLine(bytes);
        const QString line = keepBlankStart ? decoded : decoded.trimmed();
        // Line numbers count from 1, as the messages show them.
        refused = refusal(bytes, line, int(out.lines.size()) + 1, settings.spliter, out);
        out.lines.append(line);
    }
    // Set only when the read stopped at lineLimit with lines left and no refusal or stop. For a
    // preview of 50 lines under a full limit F, up to F − 49 more lines are counted, and the flag
    // stays only when more than F − 50 remain, so the file exceeds F.
    out.cutAtLimit = refused.isEmpty() && !file.atEnd() && !stopRequested();
    // A preview tells whether a full read would leave lines out.
    if (out.cutAtLimit && lineLimit < fullReadLimit)
        out.cutAtLimit = linesLeft(file, fullReadLimit - lineLimit + 1) > fullReadLimit - lineLimit;
    file.close();
    // The copy is deleted on every path once it was opened.
    deleteTempFile();
    if (!refused.isEmpty()) {
        setLastError(refused);
        return -1;
    }
    return 0;
}

QString TxtParser::refusal(const QByteArray &bytes, const QString &line, int number, const QString &spliter,
                           Lines &out) const
{
    // A NUL byte means the file is not text. It is named a workbook from its first line's
    // signature, or from its suffix on any line.
    if (bytes.contains('\0')) {
        // A workbook too damaged for its type to be told from its first bytes
        // is read as text; it is still a workbook, and is named so.
        if ((number == 1 && hasWorkbookSignature(bytes)) || hasWorkbookSuffix(getPath()))
            return ParserMessage::notAWorkbook(ParserMessage::damagedWorkbook());
        return QCoreApplication::translate("TxtParser", "line %1 holds NUL bytes: this is not a text file")
            .arg(number);
    }
    // An empty line is not checked against the column or cell bounds.
    if (line.isEmpty())
        return QString();
    const int parts = partCount(line, spliter);
    // A line with 16384 commas splits into 16385 parts, one more than columnLimit.
    if (parts > columnLimit)
        return QCoreApplication::translate("TxtParser", "line %1 has %2 columns, more than %3")
            .arg(number)
            .arg(parts)
            .arg(columnLimit);
    out.columnCount = std::max(out.columnCount, parts);
    if (qint64(out.columnCount) * number > cellLimit)
        return QCoreApplication::translate("TxtParser", "at line %1 the file holds more than %2 cells")
            .arg(number)
            .arg(cellLimit);
    return QString();
}

ParsedData TxtParser::buildData(const Lines &read, const ReadSettings &settings) const
{
    // Each line is split as its record is filled: a short line stays short
    // until the columns give it their empty values.
    ParsedData data;
    // Rows are split on demand by the lambda; the widest column count and the header flag are
    // passed along.
    fillRecords(
        data, int(read.lines.size()), [&](int r) { return splitLine(read.lines.at(r), settings.spliter); },
        read.columnCount, settings.firstRowIsField);
    data.cutAtLimit = read.cutAtLimit;
    return data;
}

int TxtParser::startParse()
{
    beginParse();
    const ReadSettings settings = readSettings();
    Lines read;
    // A full read uses fullReadLimit, where a preview uses previewReadLimit.
    int result = readFileData(fullReadLimit, read);
    if (result == 0 && read.lines.isEmpty())
        result = -1; // nothing to show: the previous data stays
    if (result == 0 && !stopRequested())
        finishFullRead(buildData(read, settings), settings.firstRowIsField);
    // A stop at any point turns the result into -1, so notifyFinished is not sent.
    if (stopRequested())
        result = -1;
    endParse();
    if (result == 0)
        notifyFinished();
    return result;
}

int TxtParser::loadTempDBFile(const QString &path, int)
{
    // The path is set first, so the settings and refusal's suffix check see the new file. Temp
    // data is cleared, so a failed preview leaves none.
    setPath(path);
    clearTempData();
    const ReadSettings settings = readSettings();
    Lines read;
    const int result = readFileData(previewReadLimit, read);
    // Temp data is set only when at least one line was read.
    if (result == 0 && !read.lines.isEmpty())
        setTempData(buildData(read, settings), settings.firstRowIsField);
    return result;
}
