/*
 * Builds the address a page opens at. configured() reads a string option through a member-function
 * pointer on the option service and places a program-relative entry inside the program's
 * directory. withCommonQuery() appends the shared identification query.
 */
#include "PageAddress.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IPrefStoreService.h"
#include "ProcessInfo.h"
#include "RequestCommon.h"

#include <QDir>
#include <QUrl>

namespace {

// "templatelabel/task.html" and the like: no scheme and not an absolute path.
bool isProgramRelative(const QString &address)
{
    // An absolute path, or any address that has a scheme, is returned unchanged by configured().
    return !address.isEmpty() && !QDir::isAbsolutePath(address) && QUrl(address).scheme().isEmpty();
}

} // namespace

QString PageAddress::configured(Getter getter)
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    auto *options =
        context ? static_cast<IPrefStoreService *>(context->QueryService("getPrefStoreServiceInterface")) : nullptr;
    // A missing context or option service leaves entry null, so the result is an empty string.
    const char *entry = options ? (options->*getter)() : nullptr;
    const QString address = entry ? QString::fromUtf8(entry) : QString();
    if (!isProgramRelative(address))
        return address;
    const QDir programDir(QString::fromStdString(platform::ProcessInfo::programDir()));
    // For example, "templatelabel/task.html" becomes that path inside the program directory,
    // written with native separators.
    return QDir::toNativeSeparators(programDir.filePath(address));
}

QString PageAddress::withCommonQuery(const QString &address)
{
    // "page.html" gains "?", while "page.html?a=1" gains "&", so an existing query stays intact.
    const QChar separator = address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return address + separator + getRequestCommonQuery();
}
