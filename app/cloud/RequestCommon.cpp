#include "RequestCommon.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IHostProbeService.h"
#include "IOManager.h"
#include "IUserOptionService.h"

#include <QUrl>

namespace {

const int EquipmentKind = 3;
const int AppChannel = 11;

QString encoded(const char *text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(text ? text : "")));
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString getRequestCommonQuery()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return QString();
    auto *probe = static_cast<IHostProbeService *>(context->QueryService("getHostProbeServiceInterface"));
    auto *options = static_cast<IUserOptionService *>(context->QueryService("getUserOptionServiceInterface"));
    if (!probe || !options)
        return QString();

    // One substitution pass: encoded values may hold "%2F"-like text.
    QString query =
        QStringLiteral("model=%1&version=%2&equipMeid=%3&equipVersion=%4&language=%5&equip=%6&appChannel=%7")
            .arg(encoded(probe->getSystemType()), encoded(context->getString("version")),
                 encoded(probe->getDeviceId()), encoded(probe->getOsVersion()),
                 QString::number(options->getLanguage()), QString::number(EquipmentKind),
                 QString::number(AppChannel));
    const QString machineCode = IOManager::instance()->getUserInfo().maccode;
    if (!machineCode.isEmpty())
        query += QStringLiteral("&macCode=") + encoded(machineCode);
    return query;
}
