#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Standard locations and path cutting shared by the whole program. Both "\\" and
// "/" count as separators where the cutting functions say so.

QString writableLocation(int type);
// The program's data folder (~/.local/share/<program>), not created.
QString dataLocation();
QString genericDataLocation();
// This process's own temporary folder, made on first use and removed at exit,
// so no temporary file ever lies under a predictable name.
QString tempLocation();
// The settings folder, created with its parents when missing.
QString appDataPath();

// Makes sure every folder of the path exists, front to back; answers the path.
QString createDirPath(const QString &path, QChar separator);
bool dirExists(const QString &path);
bool fileExists(const QString &path);
// An existing regular file (links followed): never a FIFO, device or folder,
// which a read could hang on or make no sense of.
bool isRegularFile(const QString &path);

// A text without "." is answered unchanged by all of these.
QString fileNameOfPath(const QString &path);
QString dirOfPath(const QString &path); // keeps the closing "/"
QString baseNameOfPath(const QString &path);
QString suffixOfPath(const QString &path);
// The last part of a name that came from a document, a page or a server, ""
// when that part could still leave a folder ("..") or holds control characters.
QString safeNamePart(const QString &name);
// A document path in one spelling whatever reached it: "./", "..", links.
QString canonicalPath(const QString &path);
// The path of fileName directly inside folder; "" when it would lie elsewhere.
QString pathInsideFolder(const QString &folder, const QString &fileName);
// Where an existing path really leads, links, "." and ".." resolved; "" when
// it does not exist.
QString resolvedPath(const QString &path);
// Whether path, resolved, lies inside folder, resolved, at any depth; false
// when either does not exist. So neither "../" nor a link leads out.
bool resolvesInsideFolder(const QString &path, const QString &folder);
// Where a file dialog starts for a held folder or path: the path itself when
// its folder exists, else the same file name in the user's documents folder
// (the home folder when there is none). Never the current folder, which
// start-up moves to the program's own.
QString dialogStartPath(const QString &held);
// The readable files of a folder that match "*.*", sorted by name.
QStringList listFiles(const QString &folder);
