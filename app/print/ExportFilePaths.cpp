/*
 * Turns a document name and a chosen folder into the paths an export writes, and reports which of
 * them are already taken. safeBaseName strips any folder part and refuses unusable names. basePath
 * joins the result to the folder and checks that it lies directly inside it. targetPaths expands
 * that base into one PDF or one numbered image per label, and existingTargets filters those paths
 * down to the ones something already occupies.
 */
#include "ExportFilePaths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

bool holdsControlCharacter(const QString &text)
{
    // Only characters of the Unicode control category count; other invisible characters, such as
    // format marks, pass.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

const char *imageSuffix(int type)
{
    // Any type other than Png yields .jpg, so a Pdf type passed here would also get .jpg.
    return type == ExportFilePaths::Png ? ".png" : ".jpg";
}

} // namespace

QString ExportFilePaths::safeBaseName(const QString &name)
{
    // Backslashes count too: a name from a Windows document keeps them.
    const int cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    // cut is -1 when neither separator occurs, so mid(0) keeps the whole name; a name ending in a
    // separator leaves an empty base, which is refused.
    const QString base = name.mid(cut + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base.contains(QLatin1String("..")) ||
        holdsControlCharacter(base))
        return QString();
    return base;
}

QString ExportFilePaths::basePath(const QString &folder, const QString &name)
{
    const QString base = safeBaseName(name);
    if (base.isEmpty() || folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QString path = QDir::cleanPath(dir.absoluteFilePath(base));
    // The file's parent must equal the folder itself after cleaning, otherwise no path is
    // returned.
    if (QFileInfo(path).absolutePath() != QDir::cleanPath(dir.absolutePath()))
        return QString();
    return path;
}

QString ExportFilePaths::imagePath(const QString &base, int type, int index)
{
    return base + QString::number(index) + QLatin1String(imageSuffix(type));
}

QString ExportFilePaths::pdfPath(const QString &base)
{
    return base + QLatin1String(".pdf");
}

QStringList ExportFilePaths::targetPaths(const QString &base, int type, int count)
{
    if (type == Pdf)
        return {pdfPath(base)};
    QStringList paths;
    if (type != Png && type != Jpg)
        return paths;
    // Labels are numbered from 0: a count of 3 with Png gives base0.png, base1.png and base2.png,
    // while a count of 0 or less gives none.
    for (int i = 0; i < count; ++i)
        paths.append(imagePath(base, type, i));
    return paths;
}

QStringList ExportFilePaths::existingTargets(const QStringList &targets)
{
    QStringList existing;
    for (const QString &path : targets) {
        const QFileInfo info(path);
        // A dangling link still stands where the file would go.
        if (info.exists() || info.isSymLink())
            existing.append(path);
    }
    return existing;
}
