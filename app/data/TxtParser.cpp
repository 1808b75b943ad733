#include "TxtParser.h"

#include "Log.h"
#include "PathHelpers.h"

#include <QFile>
#include <QTextCodec>
#include <cerrno>

namespace {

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
    return !spliter.isEmpty() && spliter.trimmed().isEmpty();
}

QStringList splitLine(const QString &line, const QString &spliter)
{
    if (spliter.isEmpty())
        return {line};
    return line.split(spliter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int partCount(const QString &line, const QString &spliter)
{
    return spliter.isEmpty() ? 1 : line.count(spliter, Qt::CaseSensitive) + 1;
}

} // namespace

TxtParser::~TxtParser()
{
    stopWorker();
}

QString TxtParser::getSheetName() const
{
    return fileNameOfPath(getPath());
}

int TxtParser::loadDBFile(int)
{
    const int result = startWorker();
    if (result != 0)
        LOG_ERROR("NULL == m_readThread");
    return result;
}

int TxtParser::readFileData(int lineLimit, Lines &out)
{
    updateHiddenFile();
    const ReadSettings settings = readSettings();
    QFile file(settings.workingCopy);
    if (settings.workingCopy.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        deleteTempFile();
        LOG_ERROR("%d", errno);
        return -1;
    }
    const bool keepBlankStart = separatorIsBlank(settings.spliter);
    while (!file.atEnd() && out.lines.size() < lineLimit) {
        if (stopRequested())
            break;
        const QString decoded = decodeLine(withoutLineEnd(file.readLine()));
        const QString line = keepBlankStart ? decoded : decoded.trimmed();
        if (!line.isEmpty())
            out.columnCount = std::max(out.columnCount, partCount(line, settings.spliter));
        out.lines.append(line);
    }
    out.cutAtLimit = !file.atEnd() && !stopRequested();
    file.close();
    deleteTempFile();
    return 0;
}

ParsedData TxtParser::buildData(const Lines &read, const ReadSettings &settings) const
{
    QList<QStringList> rows;
    rows.reserve(read.lines.size());
    for (const QString &line : read.lines)
        rows.append(splitLine(line, settings.spliter));
    ParsedData data;
    fillRecords(data, rows, read.columnCount, settings.firstRowIsField);
    data.cutAtLimit = read.cutAtLimit;
    return data;
}

int TxtParser::startParse()
{
    beginParse();
    const ReadSettings settings = readSettings();
    Lines read;
    int result = readFileData(fullReadLimit, read);
    if (result == 0 && read.lines.isEmpty())
        result = -1; // nothing to show: the previous data stays
    if (result == 0 && !stopRequested())
        finishFullRead(buildData(read, settings), settings.firstRowIsField);
    if (stopRequested())
        result = -1;
    endParse();
    if (result == 0)
        notifyFinished();
    return result;
}

int TxtParser::loadTempDBFile(const QString &path, int)
{
    setPath(path);
    clearTempData();
    const ReadSettings settings = readSettings();
    Lines read;
    const int result = readFileData(previewReadLimit, read);
    if (result == 0 && !read.lines.isEmpty())
        setTempData(buildData(read, settings), settings.firstRowIsField);
    return result;
}
