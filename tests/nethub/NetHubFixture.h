#pragma once

#include "DynamicLibrary.h"
#include "FakeApplicationContext.h"
#include "IDownloadService.h"
#include "IHttpsService.h"
#include "INetworkService.h"
#include "TestHttpsServer.h"

#include <QTemporaryDir>
#include <memory>

// What the NetHub tests share: libNetHub.so loaded by absolute path (and kept
// loaded, since its objects may still be queued for deletion), a trusted and an
// untrusted HTTPS server, the test CA named in the program's server
// configuration, and the program log.
class NetHubFixture
{
public:
    // One per test process: the network manager reads the CA setting once.
    static NetHubFixture &shared();
    bool setUp();

    template <class Interface> Interface *create(const char *exportName)
    {
        using Get = int (*)(Interface **);
        auto get = reinterpret_cast<Get>(library().symbol(exportName));
        Interface *service = nullptr;
        if (!get || get(&service) != 0 || !service)
            return nullptr;
        service->init(&m_context);
        return service;
    }
    // Releases through the library's own releasing export.
    bool release(IService *service, const char *exportName);
    void *symbol(const char *name) { return library().symbol(name); }

    // With trust false the CA entry is left out of the server configuration;
    // it is read when the network manager is next made.
    bool writeServerConfiguration(bool trustTestCa) const;

    TestHttpsServer &server() { return m_server; }
    TestHttpsServer &rogue() { return m_rogue; }
    QString folder() const { return m_folder.path(); }
    // A local port nothing listens on.
    static QByteArray closedPortUrl();
    static QString programLog();

private:
    NetHubFixture() = default;
    static platform::DynamicLibrary &library();

    bool m_ready = false;
    QTemporaryDir m_folder;
    FakeApplicationContext m_context;
    TestHttpsServer m_server;
    TestHttpsServer m_rogue;
};
