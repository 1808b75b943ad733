/*
 * Loads the real preference library from the program folder and builds its services through the
 * library's own exported create and release functions. Each service is returned in a Handle whose
 * deleter calls the matching release export, so tests never free a service themselves. It also
 * resolves file paths in the program folder and writes fixture files there for the services to
 * read.
 */
#pragma once

#include "DynamicLibrary.h"
#include "IPrefStoreService.h"
#include "IUserOptionService.h"
#include "ProcessInfo.h"

#include <QFile>
#include <QString>
#include <memory>

// The real libPrefStore.so from the program's folder, its services made
// through its own exports.
class PrefStoreLibrary
{
public:
    template <class Interface> using Create = int (*)(Interface **);
    using Release = int (*)(IService *);

    // The deleter holds the release export; unique_ptr never calls it for a null pointer, so a
    // failed create releases nothing.
    struct Releaser
    {
        Release release;
        void operator()(IService *service) const { release(service); }
    };
    template <class Interface> using Handle = std::unique_ptr<Interface, Releaser>;

    bool open() { return m_library.open(TESSRA_BIN_DIR "/libPrefStore.so"); }

    template <class Interface> Create<Interface> creator(const char *name) const
    {
        return reinterpret_cast<Create<Interface>>(m_library.symbol(name));
    }
    Release releaser(const char *name) const { return reinterpret_cast<Release>(m_library.symbol(name)); }

    Handle<IPrefStoreService> prefStore() const
    {
        return make<IPrefStoreService>("getPrefStoreServiceInterface", "releasePrefStoreServiceInterface");
    }
    Handle<IUserOptionService> userOptions() const
    {
        return make<IUserOptionService>("getUserOptionServiceInterface", "releaseUserOptionServiceInterface");
    }

    static QString programFile(const char *name)
    {
        return QString::fromStdString(platform::ProcessInfo::programDir()) + name;
    }

    // If the file cannot be opened, nothing is written and no error is reported; tests notice only
    // through the values read later.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
    }

private:
    // If the create export is missing, service stays null and the returned Handle is empty.
    template <class Interface> Handle<Interface> make(const char *createName, const char *releaseName) const
    {
        Interface *service = nullptr;
        if (auto create = creator<Interface>(createName))
            create(&service);
        return Handle<Interface>(service, Releaser{releaser(releaseName)});
    }

    platform::DynamicLibrary m_library;
};
