#pragma once

#include "TestHttpsServer.h"

#include <QTemporaryDir>

// What the cloud request tests share: the HTTPS test server named as the cloud
// host in the program's server configuration (with the test CA), the context
// loaded on it, a session to sign in and out of, and the program log.
class CloudFixture
{
public:
    static constexpr const char *Token = "tok-7f3e9a1c55d2";
    static constexpr const char *MachineCode = "mac-4b8d2e6f90a1";

    // One per test process: the services read the configuration once.
    static CloudFixture &shared();
    // Stands for the server's port in an extra configuration.
    static constexpr const char *PortPlaceholder = "@PORT@";
    // extraConfiguration is appended to the server configuration the services read.
    bool setUp(const QByteArray &extraConfiguration = QByteArray());

    // Before each case: signed in, no requests on record, no scripts.
    bool reset();

    TestHttpsServer &server() { return m_server; }
    QString folder() const { return m_folder.path(); }

    // The account record, through the account hub as pages set it.
    static void signIn(const QString &token = Token, const QString &machineCode = MachineCode);
    static void signOut();

    // Every request on record once a marker request sent now has arrived (the
    // marker left out): whatever an operation handed over before has come too.
    QList<TestHttpsServer::Request> settledRequests();
    // Waits until count requests are on record and answers them.
    QList<TestHttpsServer::Request> waitForRequests(int count, int timeoutMs = 15000);

    // The requests to path (query left out) among all.
    static QList<TestHttpsServer::Request> requestsTo(const QList<TestHttpsServer::Request> &all,
                                                      const QString &path);
    // The requests to path once count of them are on record: requests sent
    // together may arrive in any order, each on its own connection.
    QList<TestHttpsServer::Request> waitForRequestsTo(const QString &path, int count, int timeoutMs = 15000);
    // The server's address of path as text, non-ASCII letters kept.
    QString address(const QString &path) const;

    static QString programLog();
    static QString apiPath(const QString &endpoint) { return QStringLiteral("/api") + endpoint; }

private:
    CloudFixture() = default;
    bool writeConfiguration(const QByteArray &extra) const;

    bool m_ready = false;
    int m_markers = 0;
    QTemporaryDir m_folder;
    TestHttpsServer m_server;
};
