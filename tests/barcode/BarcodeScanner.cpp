#include "BarcodeScanner.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

bool BarcodeScanner::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

QString BarcodeScanner::scan(const QImage &image, QString *error)
{
    return scan(image, QStringList(), error);
}

QString BarcodeScanner::scan(const QImage &image, const QStringList &options, QString *error)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    if (!dir.isValid() || !image.save(path, "PNG")) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return QString();
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               options + QStringList{QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(20000)) {
        zbar.kill();
        zbar.waitForFinished();
        if (error)
            *error = QStringLiteral("zbarimg did not finish");
        return QString();
    }
    QByteArray output = zbar.readAllStandardOutput();
    if (output.endsWith('\n'))
        output.chop(1);
    if (error)
        *error = QStringLiteral("exit %1: %2")
                     .arg(zbar.exitCode())
                     .arg(QString::fromUtf8(zbar.readAllStandardError()));
    return QString::fromUtf8(output);
}
