#include "UploadFileCheck.h"

#include "IOManager.h"
#include "PathHelpers.h"

#include <QFileInfo>

namespace {

const qint64 MiB = 1048576;
// By file type 1 to 4.
const qint64 SizeLimits[] = {MiB, 3 * MiB, MiB, MiB};

} // namespace

qint64 UploadFileCheck::sizeLimit(int fileType)
{
    return fileType >= 1 && fileType <= 4 ? SizeLimits[fileType - 1] : 0;
}

UploadFileCheck::Result UploadFileCheck::check(const QString &path, int fileType)
{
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
    if (id != -1)
        excelIdMap.insert(fileNameOfPath(path), id);
}
