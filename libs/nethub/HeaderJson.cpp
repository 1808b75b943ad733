/*
 * Copies a fixed set of fields from a JSON text onto a request as raw headers, converting each by
 * its kind. Every listed key gets a header even when it is missing: numbers become "0" and texts
 * become empty. Empty or unparsable JSON leaves the request untouched.
 */
#include "HeaderJson.h"

#include "HttpApi.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

enum class Kind
{
    Number, // fixed notation without decimals, for millisecond time stamps
    Text,
    Integer,
};

struct HeaderKey
{
    const char *name;
    Kind kind;
};

constexpr HeaderKey headerKeys[] = {
    {"reqTime", Kind::Number},    {"model", Kind::Text},   {"version", Kind::Text},
    {"equip", Kind::Integer},     {"src", Kind::Integer},  {"equipMeid", Kind::Text},
    {"equipVersion", Kind::Text}, {"macCode", Kind::Text}, {"appChannel", Kind::Integer},
};

QByteArray headerText(const QJsonValue &value, Kind kind)
{
    switch (kind) {
    case Kind::Number:
        // Fixed notation with no decimals: 12345678901234.0 becomes "12345678901234". The default
        // conversion would switch to exponent form for so large a number.
        return value.isDouble() ? QByteArray::number(value.toDouble(), 'f', 0) : QByteArray("0");
    case Kind::Integer:
        return value.isDouble() ? QByteArray::number(value.toInt()) : QByteArray("0");
    case Kind::Text:
        break;
    }
    // An empty text must not be a null one: a null value removes the header.
    const QByteArray text = value.isString() ? value.toString().toUtf8() : QByteArray();
    return text.isNull() ? QByteArray("") : text;
}

} // namespace

void HeaderJson::apply(HttpApi &request, const char *json)
{
    if (!json || !*json)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    if (document.isNull())
        return;
    // A JSON array yields an empty object here, so every header gets its default.
    const QJsonObject object = document.object();
    for (const HeaderKey &key : headerKeys)
        request.setRawHeader(key.name, headerText(object.value(QLatin1String(key.name)), key.kind));
}
