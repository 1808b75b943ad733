#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QVariant>

class PaperItem;

// Label document files: the whole label written enciphered and Base64-encoded,
// and the three ways a document comes back, each accepting the plain XML as
// well as the stored form.
class DocumentFile
{
public:
    // Bytes written, or -1 with the previous file left as it was and the
    // reason in error.
    static qint64 saveXmlFile(PaperItem *paper, const QString &path, const QByteArray &key,
                              QString *error = nullptr);
    // Writes a document already in its stored form; the same result as above.
    static qint64 writeStoredDocument(const QString &path, const QByteArray &stored, QString *error = nullptr);

    // The document re-serialised, or "" when the file is missing or unreadable.
    static QString readXmlText(const QString &path, const QByteArray &key);
    // Opens the document from a local file into a new design tab.
    static bool readXmlFile(const QString &path, const QString &fileName, const QByteArray &key);
    // A downloaded document; meta says where it came from.
    static bool readXmlData(const QByteArray &data, const QVariant &meta, const QByteArray &key);

    static QString readPreviewImage(const QString &path, const QByteArray &key);
    static int readDocumentExcelId(const QString &path, const QByteArray &key);

    // The plain XML first, else the Base64 of the enciphered XML; either
    // through the document check before its tree is built.
    static bool parseEitherForm(const QByteArray &bytes, const QByteArray &key, QDomDocument &document);
};
