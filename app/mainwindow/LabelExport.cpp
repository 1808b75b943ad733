#include "LabelExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Exactly 40 pixels a millimetre, as driver printing uses.
constexpr int kPdfResolution = 1016;

QString tr(const char *text)
{
    return QCoreApplication::translate("LabelExport", text);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The whole content replaces the file only once it is on disk: a full disk
// shows in the write or the flush, and the old file stays.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool LabelExport::saveImage(const QImage &image, const QString &path, QString *error)
{
    if (image.isNull()) {
        setError(error, tr("The label has no picture."));
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLatin1());
    if (!writer.write(image)) {
        setError(error, writer.errorString());
        return false;
    }
    return writeWhole(path, buffer.data(), error);
}

bool LabelExport::savePdf(const QImage &image, const QString &path, QString *error)
{
    const int w = image.width() / 10;
    const int h = image.height() / 10;
    if (image.isNull() || w <= 0 || h <= 0) {
        setError(error, tr("The label has no picture."));
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPdfResolution);
        pdf.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            setError(error, tr("The PDF page cannot be drawn."));
            return false;
        }
        // The page in the writer's own pixels, which the picture fills.
        painter.drawImage(QRect(0, 0, pdf.width(), pdf.height()), image);
        painter.end();
    }
    return writeWhole(path, buffer.data(), error);
}
