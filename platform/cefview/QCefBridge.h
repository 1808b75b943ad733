#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The object a page reaches through the web channel. The injected shim calls
// its slots; its signals carry the program's events and query answers to the
// shim. It acts only while its page says the document may talk to the program.
class QCefBridge : public QObject
{
    Q_OBJECT
public:
    explicit QCefBridge(QObject *parent = nullptr) : QObject(parent) {}

signals:
    // From the program: an event by name, its object's name and properties.
    void eventPosted(const QString &name, const QString &eventName, const QVariantMap &properties);
    void queryAnswered(double id, bool success, const QString &response, int error);

    // To the page that owns the bridge.
    void invoked(const QString &method, const QVariantList &arguments);
    void queried(const QString &request, qint64 id);
    void pageReady();

public slots:
    void invoke(const QString &method, const QVariantList &arguments) { emit invoked(method, arguments); }
    void query(const QString &request, double id) { emit queried(request, qint64(id)); }
    void ready() { emit pageReady(); }
};
