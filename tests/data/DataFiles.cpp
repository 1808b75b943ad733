/*
 * Provides the shared test data. Generated files come from running MakeDataFiles.py once per
 * process into a temporary folder, and scratch files go into a sibling folder under the same root.
 * The parser helpers configure a parser, run a full read and look up columns by numeric key.
 */
#include "DataFiles.h"

#include "ExcelParser.h"
#include "PathHelpers.h"
#include "Parser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QTemporaryDir &runFolder()
{
    // As a function-local static it is created on first use, and QTemporaryDir removes it with its
    // contents when the process exits.
    static QTemporaryDir folder;
    return folder;
}

} // namespace

QString DataFiles::folder()
{
    // The lambda runs only once. A failure is cached as an empty string, so later calls do not
    // rerun the script, and the wait is bounded at 120000 ms.
    static const QString generated = [] {
        const QString target = runFolder().path() + "/files";
        QProcess python;
        python.start("/usr/bin/python3", {TESSRA_SOURCE_DIR "/tests/data/MakeDataFiles.py", target});
        if (!python.waitForFinished(120000) || python.exitCode() != 0) {
            qWarning("MakeDataFiles.py failed: %s", python.readAllStandardError().constData());
            return QString();
        }
        return target;
    }();
    return generated;
}

QString DataFiles::write(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(runFolder().path() + "/scratch");
    const QString target = runFolder().path() + "/scratch/" + name;
    QFile file(target);
    // An open failure or a short write returns an empty path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return target;
}

QString DataFiles::tableValue(int record, int column)
{
    // Column 1 holds the record number itself, so (3,1) gives "3" and (3,4) gives "r3c4".
    return column == 1 ? QString::number(record) : QStringLiteral("r%1c%2").arg(record).arg(column);
}

int DataFiles::readFully(Parser &parser, int fileType, const QString &path, int firstRowIsField,
                         const QString &spliter, int sheet)
{
    parser.setFileType(fileType);
    parser.setPath(path);
    parser.setSpliter(spliter);
    parser.setFirstRowIsField(firstRowIsField);
    // Only Excel parsers take a sheet index, so other parsers ignore the sheet argument.
    if (auto *excel = dynamic_cast<ExcelParser *>(&parser))
        excel->setSheetIndex(sheet);
    return parser.startParse();
}

QStringList DataFiles::column(const Parser &parser, int key)
{
    return parser.getMapColumnData().value(QString::number(key));
}

QStringList DataFiles::workingCopies()
{
    return QDir(tempLocation()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}
