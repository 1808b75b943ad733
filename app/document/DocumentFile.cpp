/*
 * Reads and writes label documents on disk. A document is either plain XML or an enciphered,
 * Base64-encoded stored form. Reading goes through parseEitherForm, which takes the text as XML
 * first and deciphers it only when DocumentCheck finds it malformed. Saving turns the paper and
 * its child items into XML, enciphers it and hands the bytes to writeStoredDocument, which
 * replaces the file through QSaveFile. readXmlFile and readXmlData pass the parsed tree with a
 * metadata map to DocumentParser, and only readXmlFile marks it as coming from a local file.
 */
#include "DocumentFile.h"

#include "DocumentCheck.h"
#include "DocumentCipher.h"
#include "DocumentParser.h"
#include "DocumentWriter.h"
#include "Log.h"
#include "PaperItem.h"

#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariantMap>

// The callers know these lines by the entry point's name.
#define LOG_SAVE_ERROR(...)                                                                                   \
    writeLog(TESSRA_LOG_MODULE, LogLevel::Error, "IOManager::saveXmlFile", __LINE__, __VA_ARGS__)
#define LOG_READ_ERROR(...)                                                                                   \
    writeLog(TESSRA_LOG_MODULE, LogLevel::Error, "IOManager::readXmlFile", __LINE__, __VA_ARGS__)

namespace {

bool readAll(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An empty but readable file still returns true here; the parse that follows judges the bytes.
    bytes = file.readAll();
    return true;
}

// The document of a file whose form is recognised, or false.
bool readDocument(const QString &path, const QByteArray &key, QDomDocument &document)
{
    QByteArray bytes;
    return readAll(path, bytes) && DocumentFile::parseEitherForm(bytes, key, document);
}

} // namespace

bool DocumentFile::parseEitherForm(const QByteArray &bytes, const QByteArray &key, QDomDocument &document)
{
    // Plain XML that is refused is not tried as the stored form: its refusal
    // is the answer.
    switch (DocumentCheck::check(bytes)) {
    case DocumentCheck::Verdict::Readable:
        return DocumentCheck::parse(bytes, document);
    case DocumentCheck::Verdict::Refused:
        return false;
    case DocumentCheck::Verdict::Malformed:
        break;
    }
    // Only text that is not XML at all is deciphered, and the result goes through the same checks
    // as plain text. An empty result counts as failure.
    const QByteArray deciphered = decodeBase64AndDecrypt(bytes, key.constData());
    return !deciphered.isEmpty() && DocumentCheck::parse(deciphered, document);
}

qint64 DocumentFile::saveXmlFile(PaperItem *paper, const QString &path, const QByteArray &key, QString *error)
{
    if (!paper) {
        LOG_SAVE_ERROR("paperItem == null");
        if (error)
            *error = QStringLiteral("no label");
        return -1;
    }
    // childItems gives the paper's direct children, the items placed on the label, which are
    // written together with the paper.
    const QByteArray text = DocumentWriter::toXmlString(paper, paper->childItems()).toUtf8();
    const QByteArray stored = encryptAndEncodeBase64(text, key.constData());
    if (stored.isEmpty()) {
        LOG_SAVE_ERROR("Encrypt fail.");
        if (error)
            *error = QStringLiteral("the document could not be enciphered");
        return -1;
    }
    // Returns the byte count written, or -1 with error set when a pointer was given.
    return writeStoredDocument(path, stored, error);
}

qint64 DocumentFile::writeStoredDocument(const QString &path, const QByteArray &stored, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return qint64(-1);
    };
    // The new content replaces the file only once it is complete, so a save
    // that dies midway leaves the previous document.
    QSaveFile file(path);
    // A failed open leaves the old file untouched, because QSaveFile writes to a temporary file
    // first.
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_SAVE_ERROR("Open fail.");
        return fail(file.errorString());
    }
    // A full disk shows only in the flush: commit would still rename the cut
    // file over the old one, so the flush is checked first.
    const qint64 written = file.write(stored);
    if (written != stored.size() || !file.flush()) {
        // The reason is read before cancelWriting, so the caller sees the write error itself.
        const QString reason = file.errorString();
        file.cancelWriting();
        LOG_SAVE_ERROR("Write fail.");
        return fail(reason);
    }
    if (!file.commit()) {
        LOG_SAVE_ERROR("Write fail.");
        return fail(file.errorString());
    }
    // written equals stored.size() here, which is the length of the enciphered text, not of the
    // XML.
    return written;
}

QString DocumentFile::readXmlText(const QString &path, const QByteArray &key)
{
    if (!QFileInfo::exists(path)) {
        LOG_READ_ERROR("No file.");
        return QString();
    }
    QDomDocument document;
    // toString(1) indents nested elements by one space. A file that cannot be read or parsed gives
    // an empty string, the same as a missing file.
    return readDocument(path, key, document) ? document.toString(1) : QString();
}

bool DocumentFile::readXmlFile(const QString &path, const QString &fileName, const QByteArray &key)
{
    if (!QFileInfo::exists(path)) {
        LOG_READ_ERROR("No file.");
        return false;
    }
    QDomDocument document;
    if (!readDocument(path, key, document)) {
        LOG_READ_ERROR("Invalid TSR file.");
        return false;
    }
    // The map names the file by its path as id, sets docType 0, leaves fatherId, fileFolderName,
    // dbId and bgurl empty, and sets kLocalFileKey to mark the local-file entry point.
    QVariantMap meta;
    meta.insert(QStringLiteral("docType"), 0);
    meta.insert(QStringLiteral("fileName"), fileName);
    meta.insert(QStringLiteral("id"), path);
    meta.insert(QStringLiteral("fatherId"), QString());
    meta.insert(QStringLiteral("fileFolderName"), QString());
    meta.insert(QStringLiteral("dbId"), QString());
    meta.insert(QStringLiteral("bgurl"), QString());
    meta.insert(QLatin1String(DocumentParser::kLocalFileKey), true);
    return DocumentParser::parseXmlDocument(document, meta);
}

bool DocumentFile::readXmlData(const QByteArray &data, const QVariant &meta, const QByteArray &key)
{
    QDomDocument document;
    // The data is parsed before meta is looked at, so an empty meta map fails only after a
    // successful parse.
    if (!parseEitherForm(data, key, document))
        return false;
    QVariantMap map = meta.toMap();
    if (map.isEmpty())
        return false;
    // Only the local-file entry point may let a document load a data file.
    map.remove(QLatin1String(DocumentParser::kLocalFileKey));
    if (DocumentParser::parseXmlDocument(document, map))
        return true;
    LOG_READ_ERROR("Invalid tsr file. tpye = %d, fileName = %s, id = %s", map.value("docType").toInt(),
                   qUtf8Printable(map.value("fileName").toString()), qUtf8Printable(map.value("id").toString()));
    return false;
}

QString DocumentFile::readPreviewImage(const QString &path, const QByteArray &key)
{
    QDomDocument document;
    if (!QFileInfo::exists(path) || !readDocument(path, key, document))
        return QString();
    // Older documents kept the picture on their own root.
    QDomElement chosen = document.firstChildElement(QStringLiteral("Vorlune"));
    // The Vorlune root is used only when its paper element has child nodes. Otherwise, including
    // when there is no Vorlune root, the attribute is read from the Tessra root, and a missing one
    // gives an empty string.
    if (!chosen.firstChildElement(QStringLiteral("paper")).hasChildNodes())
        chosen = document.firstChildElement(QStringLiteral("Tessra"));
    return chosen.attribute(QStringLiteral("previewimage"));
}

int DocumentFile::readDocumentExcelId(const QString &path, const QByteArray &key)
{
    QDomDocument document;
    if (!QFileInfo::exists(path) || !readDocument(path, key, document))
        return -1;
    const QString id = document.firstChildElement(QStringLiteral("Tessra"))
                           .firstChildElement(QStringLiteral("paper"))
                           .attribute(QStringLiteral("excelid"));
    // A missing file, an unreadable document and an absent or empty excelid give -1. A non-numeric
    // value gives toInt's 0.
    return id.isEmpty() ? -1 : id.toInt();
}
