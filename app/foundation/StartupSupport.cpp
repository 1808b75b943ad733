/*
 * Start-up helpers: applying a style sheet, deleting the previous log, and keeping the
 * command-line arguments. keptArguments is the store that rememberStartArguments fills and
 * startArguments reads.
 */
#include "StartupSupport.h"

#include "Log.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

void loadStyleSheet(const QString &path)
{
    QFile file(path);
    QString sheet;
    if (file.open(QIODevice::ReadOnly))
        sheet = QString::fromUtf8(file.readAll());
    qApp->setStyleSheet(sheet);
}

void removePreviousLog()
{
    // The result is ignored, so a missing log is no failure.
    std::remove(logConfig().path);
}

namespace {

QStringList &keptArguments()
{
    static QStringList arguments;
    return arguments;
}

} // namespace

void rememberStartArguments()
{
    QStringList arguments = QCoreApplication::arguments();
    const QDir startFolder = QDir::current();
    for (int i = 1; i < arguments.size(); ++i) {
        // Index 0, the program itself, is skipped: "doc.tsr" started in /home/u becomes
        // "/home/u/doc.tsr", while "-x" stays.
        if (!arguments.at(i).startsWith('-'))
            arguments[i] = startFolder.absoluteFilePath(arguments.at(i));
    }
    keptArguments() = arguments;
}

QStringList startArguments()
{
    // The store is empty until rememberStartArguments has run.
    return keptArguments().isEmpty() ? QCoreApplication::arguments() : keptArguments();
}
