/*
 * Builds a multipart/form-data body in memory. Each addFile or addField appends a finished part to
 * m_parts, and body() returns those parts followed by the closing boundary. body() leaves m_parts
 * untouched, so it can be called again. Every part uses the one fixed boundary, so the header from
 * contentType() must be sent with the body.
 */
#include "MultipartBody.h"

namespace {

struct PartTemplate
{
    MultipartBody::FilePart kind;
    const char *header; // %1 boundary, %2 part name, %3 file name
};

// addFile looks kinds up in this table; a kind with no entry adds nothing.
constexpr PartTemplate partTemplates[] = {
    {MultipartBody::FilePart::Plain,
     "--%1\r\nContent-Disposition: form-data; name=\"%2\"; filename=\"%3\"\r\n\r\n"},
    {MultipartBody::FilePart::Document,
     "--%1\r\nContent-Disposition: form-data; name=\"%2\"; filename=\"/%3_origin.ddl\"\r\n\r\n"},
    {MultipartBody::FilePart::Snapshot,
     "--%1\r\nContent-Disposition: form-data; name=\"%2\"; filename=\"/%3_snap.png\"\r\n\r\n"},
};

constexpr char filePartName[] = "fileData";
constexpr char fieldTemplate[] = "--%1\r\nContent-Disposition: form-data; name=\"%2\"\r\n\r\n%3\r\n";
constexpr char closingTemplate[] = "--%1--\r\n";

} // namespace

const char MultipartBody::boundary[] = "----WebKitFormBoundarykALcKBgBaI9xA79y";

QByteArray MultipartBody::contentType()
{
    return QByteArray("multipart/form-data; boundary=") + boundary;
}

void MultipartBody::addFile(FilePart kind, const QString &name, const QByteArray &data)
{
    for (const PartTemplate &part : partTemplates) {
        if (part.kind != kind)
            continue;
        // The file name goes through safeFileName first, so a"b.png becomes ab.png and cannot end
        // the quoted filename early.
        m_parts += QString::fromLatin1(part.header)
                       .arg(QLatin1String(boundary), QLatin1String(filePartName), safeFileName(name))
                       .toUtf8();
        m_parts += data;
        m_parts += "\r\n\r\n";
    }
}

void MultipartBody::addField(const QString &name, const QString &value)
{
    m_parts += QString::fromLatin1(fieldTemplate).arg(QLatin1String(boundary), name, value).toUtf8();
}

QByteArray MultipartBody::body() const
{
    // Example: with parts P, the result is P followed by --<boundary>--\r\n.
    return m_parts + QString::fromLatin1(closingTemplate).arg(QLatin1String(boundary)).toUtf8();
}

QString MultipartBody::safeFileName(const QString &name)
{
    QString safe = name;
    safe.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return safe;
}

QString MultipartBody::fileNameOfPath(const QString &path)
{
    if (!path.contains(QLatin1Char('.')))
        return path;
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    // Example: C:\docs\a.ddl gives a.ddl, while /a.ddl keeps its slash because its only slash is
    // at index 0.
    return slash > 0 ? name.mid(slash + 1) : name;
}
