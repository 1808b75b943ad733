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

    // A dispatcher's row: a method name and what the view does with the
    // call's arguments. Rows are compared in order, case-sensitively.
    template <class View>
    struct PageMethod
    {
        const char *name;
        void (*run)(View &view, const QVariantList &arguments);
    };
    template <class View, std::size_t Rows>
    static bool dispatch(View &view, const PageMethod<View> (&table)[Rows], const QString &method,
                         const QVariantList &arguments)
    {
        for (const PageMethod<View> &row : table)
            if (method == QLatin1String(row.name)) {
                row.run(view, arguments);
                return true;
            }
        return false;
    }

    // The dispatchers' own readers ("in place"): false when there is no
    // argument, without a log line; text that is not JSON reads as empty.
    static bool readMapInPlace(const QVariantList &arguments, QVariantMap &map);
    static bool readObjectInPlace(const QVariantList &arguments, QJsonObject &object);
    // The first argument's text unchanged; false when there is none.
    static bool readText(const QVariantList &arguments, QString &text);

    // The event of a my-cloud reply of the kind (1 to 4); null for any other kind.
    static const char *cloudReplyEvent(int kind);

    // A row that emits one of the view's signals with the call's map in
    // place (nothing without an argument).
    template <class View, void (View::*signal)(const QVariant &)>
    static void emitMapInPlace(View &view, const QVariantList &arguments)
    {
        QVariantMap map;
        if (readMapInPlace(arguments, map))
            (view.*signal)(map);
    }

signals:
    void loadFinishSignal();
    // Every load's result: the pages' owners show their offline page on a failure.
    void loadResultSignal(bool ok);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void onLoadEnd(int httpStatusCode) override;
    void onLoadError(int errorCode, const QString &errorText, const QString &failedUrl) override;
    // The query and address-request handlers of the pages that answer them
    // with a message box: the query is answered in upper case once it closes.
    void answerQueryWithMessageBox(const QCefQuery &query);
    void showUrlRequestMessageBox(const QString &url);

private:
    template <class Setter>
    void broadcast(const char *name, Setter setProperty);
};
