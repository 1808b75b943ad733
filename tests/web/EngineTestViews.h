/*
 * Gives engine tests a page view that records the bridge methods the page calls, the addresses it
 * was refused and how many loads failed, and builds a test page that records chosen bridge events.
 * Tests drive the page, then read the view's public lists or the page's window.record and
 * window.drops arrays.
 */
#pragma once

#include "BaseCefView.h"

#include <QStringList>
#include <QVariantList>

// A page view for engine tests: it records the page's calls and the
// addresses it was refused, and answers every query in upper case.
class RecordingCefView : public BaseCefView
{
public:
    using BaseCefView::BaseCefView;

    // The override appends to methods and arguments together, so index i of each list belongs to
    // the same call.
    QStringList methods;
    QList<QVariantList> arguments;
    QStringList refused;
    int loadErrors = 0;

protected:
    void onInvokeMethodNotify(int, int, const QString &method, const QVariantList &args) override
    {
        methods.append(method);
        arguments.append(args);
    }
    void onQCefQueryRequest(const QCefQuery &query) override
    {
        // The reply is built on a copy of the incoming query, so it keeps that query's identity.
        // For example, a request "ping" comes back as "PING", marked successful.
        QCefQuery answer = query;
        answer.setResponseResult(true, query.request().toUpper());
        responseQCefQuery(answer);
    }
    void onQCefUrlRequest(const QString &url) override { refused.append(url); }
    void onLoadError(int errorCode, const QString &errorText, const QString &failedUrl) override
    {
        ++loadErrors;
        // Counts the failure and still runs the base handling, so the view's own reaction to a
        // failed load stays part of the test.
        BaseCefView::onLoadError(errorCode, errorText, failedUrl);
    }
};

// A test page that keeps every event of the names given in its record.
inline QByteArray recordingPage(const QStringList &eventNames, const QByteArray &extraScript = QByteArray())
{
    QByteArray names;
    for (const QString &name : eventNames)
        names += "'" + name.toUtf8() + "',";
    // Bridge listeners are added only when window.tessra exists, and each record keeps the event's
    // keys and its field named like the event. Drag events go to drops with or without the bridge,
    // and extraScript runs last.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>record</title></head><body>"
           "<p id=\"text\">recording page</p><script>\n"
           "window.record = [];\n"
           "window.drops = [];\n"
           "['dragenter', 'dragover', 'drop'].forEach(function (kind) {\n"
           "  document.addEventListener(kind, function () { drops.push(kind); });\n"
           "});\n"
           "if (window.tessra) [" +
           names +
           "].forEach(function (name) {\n"
           "  tessra.on(name, function (event) {\n"
           "    record.push({ name: name, eventName: event.eventName, keys: Object.keys(event),\n"
           "                  value: event[name] });\n"
           "  });\n"
           "});\n" +
           extraScript + "\n</script></body></html>";
}
