/*
 * Keeps the recent-documents list as one JSON array in one file. Every change reads the whole file
 * through readArray, edits the array in memory and writes it back through writeArray. An
 * unreadable or unparsable file reads as an empty array, so the next change starts a fresh list.
 * rename also moves the document on disk, and it updates the entry only when that move succeeded.
 */
#include "RecentFileList.h"

#include "Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// A title becomes a file name, and it may come from a web page: nothing that
// could leave the document's folder or hide in a name is taken.
bool isPlainFileName(const QString &title)
{
    // A lone ".", any "..", and either separator are refused before the control-character check.
    if (title.isEmpty() || title == "." || title.contains("..") || title.contains('/') ||
        title.contains('\\'))
        return false;
    for (const QChar c : title) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString renamedPath(const QString &path, const QString &title)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf('.');
    // dot > 0 gives a name that starts with a dot no extension, and "a.tar.gz" keeps only ".gz":
    // "/d/plan.tsr" with the title "x" becomes "/d/x.tsr".
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return info.dir().filePath(title + extension);
}

// QFile::rename never replaces an existing file, as the Windows rename this
// list was made for; a title that names another document must not destroy it.
bool moveDocument(const QString &from, const QString &to)
{
    // A new title equal to the old one succeeds without a rename, which would fail because the
    // target already exists.
    return from == to || QFile::rename(from, to);
}

} // namespace

RecentFileList::RecentFileList(QString filePath) : m_filePath(std::move(filePath)) {}

QByteArray RecentFileList::readAll() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList RecentFileList::filePaths(const QByteArray &content)
{
    QStringList paths;
    for (const QJsonValue &entry : parseArray(content)) {
        const QJsonValue file = entry.toObject().value("file");
        if (file.isString())
            paths << file.toString();
    }
    return paths;
}

QJsonArray RecentFileList::parseArray(const QByteArray &content)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    // A parse error or an empty document, array or object, gives an empty array.
    if (error.error != QJsonParseError::NoError || document.isNull() || document.isEmpty())
        return QJsonArray();
    return document.array(); // empty when the document is an object
}

QJsonArray RecentFileList::readArray() const
{
    return parseArray(readAll());
}

void RecentFileList::writeArray(const QJsonArray &array) const
{
    QSaveFile file(m_filePath);
    // When the file cannot be opened, the file on disk stays as it was and the change is dropped
    // without notice.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(array).toJson());
    // QSaveFile replaces the old file only at commit, so a write that fails partway leaves the
    // previous list whole.
    file.commit();
}

QString RecentFileList::currentTime()
{
    // The fixed-width fields make text order match time order, which the oldest-entry search in
    // add relies on.
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
}

void RecentFileList::add(const RecentFileInfo &info) const
{
    QJsonArray array = readArray();
    QString image = info.image;
    // "\r\n" is removed before lone '\n', because the other order would leave the '\r' behind.
    image.remove("\r\n").remove('\n');
    const QJsonObject entry{
        {"add_time", info.add_time}, {"file", info.file},  {"id", info.id}, {"image", image},
        {"size", info.size},         {"title", info.title}};
    if (array.size() < maxEntries) {
        array.append(entry);
    } else {
        // Entries from a clock that was later turned back all count as newer than
        // now; then the first entry goes.
        QString oldest = currentTime();
        int replaced = 0;
        for (int i = 0; i < array.size(); ++i) {
            const QString time = array.at(i).toObject().value("add_time").toString();
            // Strict < keeps the earliest index among equal times. An entry without add_time reads
            // as "", which sorts before any time, so such an entry is replaced first.
            if (time < oldest) {
                oldest = time;
                replaced = i;
            }
        }
        array.replace(replaced, entry);
    }
    writeArray(array);
}

void RecentFileList::remove(const QString &id) const
{
    QJsonArray array = readArray();
    for (int i = 0; i < array.size(); ++i) {
        // Only the first match goes, and duplicates stay. The file is rewritten even when no entry
        // matched.
        if (array.at(i).toObject().value("id").toString() == id) {
            array.removeAt(i);
            break;
        }
    }
    writeArray(array);
}

QString RecentFileList::rename(const QString &id, const QString &newTitle) const
{
    QJsonArray array = readArray();
    QString answer;
    for (int i = 0; i < array.size(); ++i) {
        QJsonObject entry = array.at(i).toObject();
        if (entry.value("id").toString() != id)
            continue;
        if (!isPlainFileName(newTitle)) {
            LOG_ERROR("refused a title that is not a plain file name for %s", id.toUtf8().constData());
            break;
        }
        // The id doubles as the document's path.
        const QString newPath = renamedPath(id, newTitle);
        if (!moveDocument(id, newPath)) {
            // After a failed move the entry is left unchanged and the answer stays empty.
            writeLog(1, LogLevel::Error, "IOManager::modifyRecentFile", 451,
                     "重命名本地文件失败。oldname = %s, newname = %s", id.toUtf8().constData(),
                     newPath.toUtf8().constData());
            break;
        }
        entry.insert("title", newTitle);
        entry.insert("file", newPath);
        entry.insert("id", newPath);
        // The fresh time makes the renamed entry the newest, so add replaces it last.
        entry.insert("add_time", currentTime());
        array.replace(i, entry);
        answer = newPath;
        break;
    }
    // Also runs after a refusal or a failed move, and then writes the list back unchanged.
    writeArray(array);
    return answer;
}

void RecentFileList::clear() const
{
    // Removing the file empties the list, since the next read finds nothing.
    QFile::remove(m_filePath);
}
