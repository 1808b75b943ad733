/*
 * Reports print failures. Each reason is written to the error log, shown in the program's message
 * widget, then emitted again as reported. The single instance is moved to the application's main
 * thread, so workers connected through watch have report queued there.
 */
#include "PrintFailureNotice.h"

#include "Log.h"
#include "MessageWidget.h"

#include <QCoreApplication>

namespace {
constexpr int kErrorConfirm = 1;
}

PrintFailureNotice *PrintFailureNotice::instance()
{
    static PrintFailureNotice *notice = [] {
        auto *made = new PrintFailureNotice;
        // Without the move, the object would belong to whichever thread first asked for it, and
        // queued reports would run on that thread.
        made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return notice;
}

void PrintFailureNotice::report(const QString &reason)
{
    LOG_ERROR("Print job failed: %s", qUtf8Printable(reason));
    MessageWidget::instance()->showMessage(reason, kErrorConfirm);
    emit reported(reason);
}

QString PrintFailureNotice::printerNotFound(const QString &printer)
{
    return tr("The printer %1 was not found.").arg(printer);
}

QString PrintFailureNotice::printerNotStarted(const QString &printer)
{
    return tr("The printer %1 did not start the job.").arg(printer);
}

QString PrintFailureNotice::printerNotTaken(const QString &printer)
{
    return tr("The printer %1 did not take the job.").arg(printer);
}

QString PrintFailureNotice::printerLostData()
{
    return tr("The printer did not receive the whole job.");
}

QString PrintFailureNotice::printFileNotOpened(const QString &path)
{
    return tr("The print file %1 could not be opened; nothing was printed.").arg(path);
}
