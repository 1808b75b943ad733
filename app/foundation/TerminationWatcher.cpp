/*
 * Turns signals into event-loop work through a socket pair. The handler only writes one byte,
 * which is allowed inside a signal handler. A QSocketNotifier on the other end wakes the loop, and
 * readSignal drains the byte and emits terminationRequested, which is queued to quit the
 * application.
 */
#include "TerminationWatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Shared by the static handler and every instance. The first instance creates the pair, and later
// instances reuse it.
int g_pipe[2] = {-1, -1};

} // namespace

void TerminationWatcher::onSignal(int signalNumber)
{
    const char byte = static_cast<char>(signalNumber);
    const ssize_t written = ::write(g_pipe[1], &byte, 1);
    (void)written;
}

TerminationWatcher::TerminationWatcher(QObject *parent) : QObject(parent)
{
    // When socketpair fails, no notifier or handler is installed, isWatching answers false and the
    // default signal behaviour remains.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::readSignal);
    // Queued, so quit runs from the event loop after readSignal has returned.
    connect(this, &TerminationWatcher::terminationRequested, QCoreApplication::instance(),
            &QCoreApplication::quit, Qt::QueuedConnection);
    struct sigaction action
    {
    };
    action.sa_handler = &TerminationWatcher::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher()
{
    // Restores the default actions, so no signal reaches the handler after this instance is gone.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

void TerminationWatcher::readSignal()
{
    char byte = 0;
    // Reading the byte clears the readable state, so the notifier does not fire again for the same
    // signal.
    const ssize_t got = ::read(g_pipe[0], &byte, 1);
    (void)got;
    emit terminationRequested();
}
