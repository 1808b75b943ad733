/*
 * Turns a picker page's report of a picture file name into the current icon. The name must pass
 * isBarePngName and, for a file that exists, resolve inside the icon folder. The picture is then
 * re-encoded as PNG Base64 into currentIconData. Signals on the shared UserLoginDataProc hub then
 * tell the rest of the program to use it.
 */
#include "FontIconView.h"

#include "CurrentIconData.h"
#include "Log.h"
#include "PathHelpers.h"
#include "ProcessInfo.h"
#include "UserLoginDataProc.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

bool isBarePngName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    // At least one character must come before the suffix: ".png" alone is refused, while "a.PNG"
    // passes.
    return name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && name.size() > 4;
}

// The picture as PNG, Base64; empty when the file does not read.
QByteArray pngBase64(const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage picture(path);
    if (!picture.isNull())
        picture.save(&buffer, "PNG");
    // A file that does not read leaves the buffer empty, and the Base64 of empty bytes is empty.
    return bytes.toBase64();
}

} // namespace

FontIconView::FontIconView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

QString FontIconView::iconFolder()
{
    return QDir(QString::fromStdString(platform::ProcessInfo::programDir()))
        .filePath(QStringLiteral("fonticon/iconImages"));
}

QString FontIconView::iconPath(const QString &fileName)
{
    if (!isBarePngName(fileName))
        return QString();
    const QString folder = iconFolder();
    const QString path = QDir(folder).filePath(fileName);
    // A link in the folder must not lead out of it.
    const QFileInfo file(path);
    // A missing file still yields its path; reading it later gives empty icon data.
    if (file.exists() && !resolvesInsideFolder(path, folder))
        return QString();
    return path;
}

bool FontIconView::takeIcon(const QVariantList &arguments)
{
    const QString path = iconPath(invokeMethodParamToString(arguments));
    if (path.isEmpty()) {
        LOG_ERROR("the page named no picture of the icon folder");
        return false;
    }
    currentIconData = pngBase64(path);
    return true;
}

void FontIconView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    UserLoginDataProc &hub = UserLoginDataProc::getInstance();
    // A click creates the icon and closes the picker, a drag only closes it, and any other method
    // is ignored.
    if (method == QLatin1String("getImg")) {
        if (!takeIcon(arguments))
            return;
        emit hub.createFontIconSignal();
        emit hub.closeFontIconWidgetSignal();
    } else if (method == QLatin1String("getImgDrag")) {
        if (takeIcon(arguments))
            emit hub.closeFontIconWidgetSignal();
    }
}
