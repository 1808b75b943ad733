#pragma once

#include "QCefView.h"

#include <QJsonObject>
#include <QVariantMap>

// The base of every embedded page view: the page protocol shared by all pages.
// A page calls a named method with one JSON text argument, which a subclass
// dispatches in onInvokeMethodNotify; the program sends named events carrying at
// most one property, keyed by the event's own name.
class BaseCefView : public QCefView
{
    Q_OBJECT
public:
    BaseCefView(const QString &url, QWidget *parent = nullptr);

    virtual void setTokenCode(const char *prefix);
    virtual void sendStringEvent(const char *name, const QString &value);
    virtual void sendDoubleEvent(const char *name, double value);
    virtual void sendBoolEvent(const char *name, bool value);
    virtual void sendIntEvent(const char *name, int value);
    virtual void sendEvent(const char *name);

    void pageReload();
    void showIMRedDot(const QString &value);
    void showMessagePushRedDot(const QString &value);

    static QVariantMap invokeMethodParamToMap(const QVariantList &arguments);
    static QJsonObject invokeMethodParamToJsonObject(const QVariantList &arguments);
    static QString invokeMethodParamToString(const QVariantList &arguments);

signals:
    void loadFinishSignal();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void onLoadEnd(int httpStatusCode) override;
    void onLoadError(int errorCode, const QString &errorText, const QString &failedUrl) override;

private:
    template <class Setter>
    void broadcast(const char *name, Setter setProperty);
};
