/*
 * Answers the task page's calls through the methods table. A task map is passed on as
 * doTaskSignal. Text is put on the clipboard. A session request is answered with setTokenCode.
 */
#include "TaskView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

void copyShareUrl(TaskView &, const QVariantList &arguments)
{
    QString text;
    // Without a text argument the clipboard is left as it was.
    if (!BaseCefView::readText(arguments, text))
        return;
    auto *data = new QMimeData;
    data->setText(text);
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

const BaseCefView::PageMethod<TaskView> methods[] = {
    {"doTasks", BaseCefView::emitMapInPlace<TaskView, &TaskView::doTaskSignal>},
    {"copyShareUrl", copyShareUrl},
    // The session travels over the bridge, never in the page address.
    {"getTokenCode", [](TaskView &view, const QVariantList &) { view.setTokenCode("TaskView"); }},
};

} // namespace

TaskView::TaskView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void TaskView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    dispatch(*this, methods, method, arguments);
}
