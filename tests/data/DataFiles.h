#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class Parser;

// The data files of MakeDataFiles.py, written once per test run into a folder of
// the run's own, and the helpers the data tests share.
class DataFiles
{
public:
    static constexpr int tableRows = 24999; // records under the header row
    static constexpr int tableColumns = 10;

    // Folder of the generated files; empty when the script failed.
    static QString folder();
    static QString path(const QString &name) { return folder() + '/' + name; }
    // A file of the given bytes in a scratch folder of the run.
    static QString write(const QString &name, const QByteArray &bytes);
    // The generated table's value at a record (from 1) and column (from 1).
    static QString tableValue(int record, int column);

    // Configures a parser as the registry does and runs its full read here.
    static int readFully(Parser &parser, int fileType, const QString &path, int firstRowIsField = 1,
                         const QString &spliter = QStringLiteral(","), int sheet = 0);
    // The column's values for the key, "" keys ignored.
    static QStringList column(const Parser &parser, int key);
    // Files left in the process's temporary folder.
    static QStringList workingCopies();
};
