#pragma once

#include <QSignalSpy>
#include <QTest>

// Until spy has caught count signals in all, at most timeoutMs. A job on a
// worker thread may end before QSignalSpy::wait begins, or between a look at
// the count and the wait; wait then waits for a further signal that never
// comes. This counts every signal, whenever it came.
inline bool waitForSignals(QSignalSpy &spy, int count, int timeoutMs)
{
    return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, timeoutMs);
}
