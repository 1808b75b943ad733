/*
 * Builds the identification sent with cloud requests. insertCommonFields() fills a JSON object
 * from the application context, the host probe service and the user info, and commonJson()
 * serializes it. The query builders write the same values, percent-encoded, into URL query text.
 * Every call reads the services again; source 6 marks the program's own requests and source 2 the
 * others.
 */
#include "RequestCommon.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IHostProbeService.h"
#include "IOManager.h"
#include "IUserOptionService.h"
#include "UrlCoding.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QUrl>

namespace {

const int EquipmentKind = 3;
const int AppChannel = 11;
const int ProgramSource = 6;
const int OtherSource = 2;

QString encoded(const char *text)
{
    // A null text encodes as an empty string.
    return percentEncode(QString::fromUtf8(text ? text : ""));
}

QString encoded(const QString &text)
{
    return percentEncode(text);
}

IHostProbeService *machineIdentity(IApplicationContext *context)
{
    return static_cast<IHostProbeService *>(context->QueryService("getHostProbeServiceInterface"));
}

QString machineCode()
{
    // An empty code is left out of both queries but is inserted into the JSON as it is.
    return IOManager::instance()->getUserInfo().maccode;
}

// The nine header fields, in the order the service reads them.
bool insertCommonFields(QJsonObject &object, int source)
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return false;
    IHostProbeService *probe = machineIdentity(context);
    if (!probe)
        return false;
    // Milliseconds since the epoch, stored as a JSON double.
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    const QString version = QString::fromUtf8(context->getString("version"));
    object.insert(QStringLiteral("reqTime"), now);
    object.insert(QStringLiteral("model"), QString::fromUtf8(probe->getSystemType()));
    object.insert(QStringLiteral("version"), version);
    object.insert(QStringLiteral("equip"), EquipmentKind);
    object.insert(QStringLiteral("src"), source);
    object.insert(QStringLiteral("equipMeid"), QString::fromUtf8(probe->getDeviceId()));
    object.insert(QStringLiteral("equipVersion"), QString::fromUtf8(probe->getOsVersion()));
    object.insert(QStringLiteral("macCode"), machineCode());
    object.insert(QStringLiteral("appChannel"), AppChannel);
    // The function fails before inserting anything when the context or probe is missing, so the
    // object stays untouched.
    return true;
}

QString commonJson(int source)
{
    QJsonObject object;
    if (!insertCommonFields(object, source))
        return QString();
    // The result is indented JSON; it is empty when the fields could not be gathered.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

} // namespace

QString getRequestCommonJson()
{
    return commonJson(ProgramSource);
}

QString getRequestCommonJsonSource2()
{
    return commonJson(OtherSource);
}

void insertRequestCommonJsonSource2(QJsonObject &object)
{
    // The result is ignored, so a missing service leaves the object as it was.
    insertCommonFields(object, OtherSource);
}

QString getRequestCommonQuery()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return QString();
    IHostProbeService *probe = machineIdentity(context);
    auto *options = static_cast<IUserOptionService *>(context->QueryService("getUserOptionServiceInterface"));
    // Unlike the JSON, the query also needs the user option service to supply the language.
    if (!probe || !options)
        return QString();

    // One substitution pass: encoded values may hold "%2F"-like text.
    QString query =
        QStringLiteral("model=%1&version=%2&equipMeid=%3&equipVersion=%4&language=%5&equip=%6&appChannel=%7")
            .arg(encoded(probe->getSystemType()), encoded(context->getString("version")),
                 encoded(probe->getDeviceId()), encoded(probe->getOsVersion()),
                 QString::number(options->getLanguage()), QString::number(EquipmentKind),
                 QString::number(AppChannel));
    // For example, language 2 gives "...&language=2&equip=3&appChannel=11" before any macCode.
    const QString code = machineCode();
    if (!code.isEmpty())
        query += QStringLiteral("&macCode=") + encoded(code);
    return query;
}

QString getRequestCommonQuerySource2()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return QString();
    IHostProbeService *probe = machineIdentity(context);
    if (!probe)
        return QString();
    // reqTime is a plain integer and is written without encoding.
    QString query = QStringLiteral("reqTime=%1").arg(QDateTime::currentMSecsSinceEpoch());
    query += QStringLiteral("&model=") + encoded(probe->getSystemType());
    const QString version = encoded(context->getString("version"));
    // Only the version is dropped when empty; model, equipMeid and equipVersion appear even when
    // their values are empty.
    if (!version.isEmpty())
        query += QStringLiteral("&version=") + version;
    query += QStringLiteral("&equip=%1&src=%2").arg(EquipmentKind).arg(OtherSource);
    query += QStringLiteral("&equipMeid=") + encoded(probe->getDeviceId());
    query += QStringLiteral("&equipVersion=") + encoded(probe->getOsVersion());
    const QString code = machineCode();
    if (!code.isEmpty())
        query += QStringLiteral("&macCode=") + encoded(code);
    query += QStringLiteral("&appChannel=%1").arg(AppChannel);
    return query;
}
