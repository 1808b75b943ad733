/*
 * Writes images as PNG files into a temporary directory and runs the zbarimg program on them,
 * returning the decoded text. scan handles one image with raw output; scanEach handles a list in
 * one run with XML output and maps each symbol back to its image by absolute file path. Both wait
 * for zbarimg with a time limit, kill it when that runs out, and fill error with a reason on
 * failure and with the exit code and error output otherwise.
 */
#include "BarcodeScanner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// zbarimg's XML: one <source href=...> per image, a <data> per symbol, base64
// when the data is not text.
QList<QStringList> symbolsBySource(const QByteArray &xml, const QStringList &paths)
{
    // Starts with one empty list per path, so an image with no symbols still keeps its place in
    // the result.
    QList<QStringList> found;
    for (int i = 0; i < paths.size(); ++i)
        found.append(QStringList());
    QXmlStreamReader reader(xml);
    int source = -1;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("source")) {
            const QString href = reader.attributes().value(QLatin1String("href")).toString();
            // hrefs are matched as absolute paths, which is why scanEach builds absolute paths. An
            // unknown href gives -1, so its data elements are skipped until the next known source.
            source = int(paths.indexOf(QFileInfo(href).absoluteFilePath()));
        } else if (reader.name() == QLatin1String("data") && source >= 0) {
            const bool base64 = reader.attributes().value(QLatin1String("format")) == QLatin1String("base64");
            const QString text = reader.readElementText();
            found[source].append(base64 ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text);
        }
    }
    // Sorting makes the result independent of the order in which zbar reports several symbols in
    // one image.
    for (QStringList &symbols : found)
        symbols.sort();
    return found;
}

} // namespace

bool BarcodeScanner::available()
{
    // Searches the PATH only; it does not check that zbarimg runs.
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

QString BarcodeScanner::scan(const QImage &image, QString *error)
{
    return scan(image, QStringList(), error);
}

QString BarcodeScanner::scan(const QImage &image, const QStringList &options, QString *error)
{
    // The directory and the PNG in it are removed when dir goes out of scope, after zbarimg has
    // finished.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    if (!dir.isValid() || !image.save(path, "PNG")) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return QString();
    }
    QProcess zbar;
    // Caller options go before zbar's own flags and the file path.
    zbar.start(QStringLiteral("zbarimg"),
               options + QStringList{QStringLiteral("--raw"), QStringLiteral("-q"), path});
    // Waits at most 20 seconds; after a timeout the process is killed and reaped so QProcess is
    // not destroyed while it is still running.
    if (!zbar.waitForFinished(20000)) {
        zbar.kill();
        zbar.waitForFinished();
        if (error)
            *error = QStringLiteral("zbarimg did not finish");
        return QString();
    }
    QByteArray output = zbar.readAllStandardOutput();
    // Only one trailing newline is dropped, the one zbar writes after the symbol text.
    if (output.endsWith('\n'))
        output.chop(1);
    if (error)
        *error = QStringLiteral("exit %1: %2")
                     .arg(zbar.exitCode())
                     .arg(QString::fromUtf8(zbar.readAllStandardError()));
    return QString::fromUtf8(output);
}

QList<QStringList> BarcodeScanner::scanEach(const QList<QImage> &images, const QStringList &options,
                                            QString *error)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < images.size(); ++i) {
        const QString path =
            QFileInfo(dir.filePath(QStringLiteral("symbol-%1.png").arg(i))).absoluteFilePath();
        // The first image that cannot be written stops the run and returns an empty list, not
        // partial results.
        if (!dir.isValid() || !images.at(i).save(path, "PNG")) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(path);
            return QList<QStringList>();
        }
        paths.append(path);
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               options + QStringList{QStringLiteral("--xml"), QStringLiteral("-q")} + paths);
    // All images share one process, so the limit is 60 seconds rather than 20.
    if (!zbar.waitForFinished(60000)) {
        zbar.kill();
        zbar.waitForFinished();
        if (error)
            *error = QStringLiteral("zbarimg did not finish");
        return QList<QStringList>();
    }
    if (error)
        *error = QStringLiteral("exit %1: %2")
                     .arg(zbar.exitCode())
                     .arg(QString::fromUtf8(zbar.readAllStandardError()));
    return symbolsBySource(zbar.readAllStandardOutput(), paths);
}
