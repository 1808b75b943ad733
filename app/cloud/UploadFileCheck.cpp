/*
 * Decides whether chosen local files may be uploaded and joins the accepted paths into one list.
 * checkAll runs check on each path in order, logs the first failure through logFailure and stops
 * there. For label documents it also collects each file's data-source id through addDataSourceId.
 * check tests for an empty file first, then the type's size limit, then a ";" in the path.
 */
#include "UploadFileCheck.h"

#include "IOManager.h"
#include "Log.h"
#include "PathHelpers.h"

#include <QFileInfo>

namespace {

const qint64 MiB = 1048576;
// By file type 1 to 4.
const qint64 SizeLimits[] = {MiB, 3 * MiB, MiB, MiB};
const int LabelDocuments = 1;

// Only the three faults of the file itself are logged; an unknown type and an accepted file write
// no log line.
void logFailure(const char *caller, UploadFileCheck::Result result, const QString &path)
{
    const QByteArray file = path.toUtf8();
    switch (result) {
    case UploadFileCheck::Empty:
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, caller, __LINE__, "Empty file. %s", file.constData());
        break;
    case UploadFileCheck::TooLarge:
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, caller, __LINE__, "The file is too large. %s", file.constData());
        break;
    case UploadFileCheck::SeparatorInName:
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, caller, __LINE__, "The file name cannot contain ';'. %s",
                 file.constData());
        break;
    case UploadFileCheck::UnknownType:
    case UploadFileCheck::Accepted:
        break;
    }
}

} // namespace

qint64 UploadFileCheck::sizeLimit(int fileType)
{
    // Example: type 2 maps to index 1, giving 3 * MiB = 3145728 bytes, while types 0 or 5 give 0.
    return fileType >= 1 && fileType <= 4 ? SizeLimits[fileType - 1] : 0;
}

UploadFileCheck::Result UploadFileCheck::check(const QString &path, int fileType)
{
    // QFileInfo reports 0 for a file that does not exist, so a missing path comes out as Empty.
    // This test runs before the type test, so an empty file of an unknown type is still Empty.
    const qint64 size = QFileInfo(path).size();
    if (size == 0)
        return Empty;
    if (sizeLimit(fileType) == 0)
        return UnknownType;
    if (size > sizeLimit(fileType))
        return TooLarge;
    if (path.contains(QLatin1Char(';')))
        return SeparatorInName;
    return Accepted;
}

void UploadFileCheck::addDataSourceId(QMap<QString, int> &excelIdMap, const QString &path)
{
    const int id = IOManager::instance()->readDocumentExcelId(path);
    // -1 means the document has no id. A later path with the same file name replaces the earlier
    // id, because QMap::insert overwrites.
    if (id != -1)
        excelIdMap.insert(fileNameOfPath(path), id);
}

UploadFileCheck::Outcome UploadFileCheck::checkAll(const char *caller, const QStringList &paths, int fileType,
                                                   QMap<QString, int> &excelIdMap)
{
    Outcome outcome;
    for (const QString &path : paths) {
        outcome.result = check(path, fileType);
        // On failure the returned fileList still holds the paths accepted before it. An empty
        // paths list returns Accepted with an empty fileList.
        if (outcome.result != Accepted) {
            outcome.path = path;
            logFailure(caller, outcome.result, path);
            return outcome;
        }
        if (fileType == LabelDocuments)
            addDataSourceId(excelIdMap, path);
        // Example: "a" then "b" give "a;b", with no leading separator.
        if (!outcome.fileList.isEmpty())
            outcome.fileList += QLatin1Char(';');
        outcome.fileList += path;
    }
    return outcome;
}
