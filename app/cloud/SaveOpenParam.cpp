/*
 * Turns a variant into the dialog's settings record and writes that record as compact JSON for the
 * page. The record's type is registered with Qt's meta-type system when the library loads, which
 * lets variants carry it and be checked against it.
 */
#include "SaveOpenParam.h"

#include <QJsonDocument>
#include <QJsonObject>

SaveOpenParam SaveOpenParam::fromVariant(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<SaveOpenParam>())
        return value.value<SaveOpenParam>();
    QVariant copy = value;
    // The copy is needed because convert works in place on a const argument's duplicate; when no
    // registered conversion applies, a default record is returned.
    if (copy.convert(qMetaTypeId<SaveOpenParam>()))
        return copy.value<SaveOpenParam>();
    return SaveOpenParam();
}

QString SaveOpenParam::toJson() const
{
    const QJsonObject object{
        {QStringLiteral("openSaveType"), openSaveType}, {QStringLiteral("showFileType"), showFileType},
        {QStringLiteral("imageCase"), imageCase},       {QStringLiteral("imgurl"), imgurl},
        {QStringLiteral("shareUploadType"), shareUploadType}, {QStringLiteral("projectId"), projectId},
        {QStringLiteral("shareType"), shareType},       {QStringLiteral("fileName"), fileName},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

namespace {

void registerSaveOpenParam()
{
    qRegisterMetaType<SaveOpenParam>("SaveOpenParam");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerSaveOpenParam)
