/*
 * Turns each entry of an upload reply's "data" array into one registration object and returns the
 * array as compact JSON text. documents builds label-document entries and adds "cloudDbId" from
 * excelIdMap; files builds entries for the other files. Every entry gets the same "type". Missing
 * keys read as empty strings, and a value that is not an object yields an entry of empty fields.
 */
#include "UploadRegistration.h"

#include "PathHelpers.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const int RegisteredType = 3;

QString textOf(const QJsonObject &entry, const char *key)
{
    // A missing key or a non-string value gives an empty string.
    return entry.value(QLatin1String(key)).toString();
}

QString compact(const QJsonArray &array)
{
    // Compact output has no spaces or line breaks.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

QString UploadRegistration::documents(const QJsonArray &data, const QMap<QString, int> &excelIdMap)
{
    QJsonArray payload;
    for (const QJsonValue &value : data) {
        const QJsonObject entry = value.toObject();
        const QString name = textOf(entry, "name");
        // Width and height arrive as text: "120" becomes 120 and non-numeric text becomes 0.
        // fileSize is truncated to a whole number.
        QJsonObject item{{"name", baseNameOfPath(name)},
                         {"fileDesc", QString()},
                         {"file", textOf(entry, "file")},
                         {"img", textOf(entry, "img")},
                         {"width", textOf(entry, "width").toInt()},
                         {"height", textOf(entry, "height").toInt()},
                         {"fileSize", qint64(entry.value("fileSize").toDouble())},
                         {"type", RegisteredType}};
        // The lookup uses the reply's full name, while "name" in the payload carries only its base
        // name.
        if (excelIdMap.contains(name))
            item.insert("cloudDbId", excelIdMap.value(name));
        payload.append(item);
    }
    return compact(payload);
}

QString UploadRegistration::files(const QJsonArray &data)
{
    QJsonArray payload;
    for (const QJsonValue &value : data) {
        const QJsonObject entry = value.toObject();
        // Here size keeps its floating-point value, unlike fileSize in documents.
        payload.append(QJsonObject{{"ext", textOf(entry, "ext")},
                                   {"fileName", baseNameOfPath(textOf(entry, "fileName"))},
                                   {"ossFilePath", textOf(entry, "ossFilePath")},
                                   {"filePath", textOf(entry, "filePath")},
                                   {"ossFileUrl", textOf(entry, "ossFileUrl")},
                                   {"hashValue", textOf(entry, "hashValue")},
                                   {"size", entry.value("size").toDouble()},
                                   {"type", RegisteredType}});
    }
    return compact(payload);
}
