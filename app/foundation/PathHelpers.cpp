/*
 * Path helpers: standard writable folders, recursive folder creation, splitting of path texts into
 * folder, name, base and suffix, and checks that keep names and paths within a folder. Texts are
 * split on '/' after backslashes are turned into slashes; file-system calls go through Qt, except
 * the regular-file test, which uses stat.
 */
#include "PathHelpers.h"

#include "FolderContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/stat.h>

QString writableLocation(int type)
{
    return QStandardPaths::writableLocation(static_cast<QStandardPaths::StandardLocation>(type));
}

QString dataLocation()
{
    return writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString genericDataLocation()
{
    return writableLocation(QStandardPaths::GenericDataLocation);
}

QString tempLocation()
{
    // Made once, on the first call; "XXXXXX" is replaced by random characters, and the folder is
    // removed with its content when the static object is destroyed at exit. An empty text means it
    // could not be made.
    static QTemporaryDir folder(
        QDir(writableLocation(QStandardPaths::TempLocation)).filePath("tessra-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

QString appDataPath()
{
    const QString path = dataLocation();
    if (!dirExists(path))
        createDirPath(path, '/');
    return path;
}

QString createDirPath(const QString &path, QChar separator)
{
    if (dirExists(path))
        return path;
    // Works from the back: "/a/b/c" splits into "/a/b" and "c", and the front is made first, down
    // to "/a", whose empty front means the root; a path with no separator is returned as it is,
    // without being made.
    const int cut = path.lastIndexOf(separator);
    if (cut < 0)
        return path;
    QString front = path.left(cut);
    const QString last = path.mid(cut + 1);
    if (!front.isEmpty())
        front = createDirPath(front, separator);
    if (!last.isEmpty())
        QDir(front.isEmpty() ? QString(separator) : front).mkpath(last); // an empty front is the root
    return front + separator + last;
}

bool dirExists(const QString &path)
{
    return !path.isEmpty() && QDir(path).exists();
}

bool fileExists(const QString &path)
{
    return QFile::exists(path);
}

bool isRegularFile(const QString &path)
{
    struct stat status;
    // stat follows symbolic links, so a link to a regular file counts, while folders and devices
    // do not.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

namespace {

QString withSlashes(const QString &path)
{
    QString result = path;
    return result.replace('\\', '/');
}

} // namespace

QString fileNameOfPath(const QString &path)
{
    if (!path.contains('.'))
        return path;
    QString result = withSlashes(path);
    const int slash = result.lastIndexOf('/');
    if (slash > 0)
        result.remove(0, slash + 1);
    return result;
}

QString resolvedPath(const QString &path)
{
    return QFile::decodeName(
        platform::FolderContainment::resolved(QFile::encodeName(path).toStdString()).c_str());
}

bool resolvesInsideFolder(const QString &path, const QString &folder)
{
    return platform::FolderContainment::isInside(QFile::encodeName(path).toStdString(),
                                                 QFile::encodeName(folder).toStdString());
}

QString dialogStartPath(const QString &held)
{
    const QFileInfo info(held);
    // An absolute path is kept if it is a folder or lies in one; otherwise its file name goes into
    // Documents or, failing that, home, so "report.pdf" gives "<Documents>/report.pdf".
    if (!held.isEmpty() && info.isAbsolute() && (info.isDir() || QFileInfo(info.path()).isDir()))
        return held;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // A held path that was a bare folder name carries no file name on.
    const QString name = held.endsWith(QLatin1Char('/')) ? QString() : info.fileName();
    return folder + QLatin1Char('/') + name;
}

QString dirOfPath(const QString &path)
{
    if (!path.contains('.'))
        return path;
    QString result = withSlashes(path);
    const int slash = result.lastIndexOf('/');
    if (slash > 0)
        result.truncate(slash + 1);
    return result;
}

QString baseNameOfPath(const QString &path)
{
    QString name = fileNameOfPath(path);
    const int dot = name.lastIndexOf('.');
    if (dot > 0)
        name.truncate(dot);
    return name;
}

QString suffixOfPath(const QString &path)
{
    const QString name = fileNameOfPath(path);
    const int dot = name.lastIndexOf('.');
    return dot > 0 ? name.mid(dot + 1) : name;
}

QStringList listFiles(const QString &folder)
{
    return QDir(folder).entryList({"*.*"}, QDir::Files | QDir::Readable, QDir::Name);
}

QString safeNamePart(const QString &name)
{
    // With no separator both searches give -1, and the max plus one starts at 0; a Windows path
    // such as C:\x\y.txt gives y.txt.
    const QString part = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    // Any two adjacent dots reject the part, even inside a name such as a..b.
    if (part.contains(QLatin1String("..")))
        return QString();
    for (const QChar c : part)
        if (c.category() == QChar::Other_Control)
            return QString();
    return part;
}

QString canonicalPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    const QString existing = info.canonicalFilePath();
    if (!existing.isEmpty())
        return existing;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

QString pathInsideFolder(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // cleanPath folds "..", and only a direct child passes: in "/d", "x/../y" gives "/d/y", while
    // "../e" and "sub/f" give an empty text.
    const QString path = QDir::cleanPath(dir.absoluteFilePath(fileName));
    if (fileName.isEmpty() || QFileInfo(path).absolutePath() != QDir::cleanPath(dir.absolutePath()))
        return QString();
    return path;
}
