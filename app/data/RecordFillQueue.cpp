/*
 * One application-wide queue runs the record-fill passes of pages in turn. enqueue appends a page
 * and arms a zero-interval single-shot timer, and each timeout runs one batch of the front page.
 * When fillBatch reports the pass done, the page leaves the queue and is told the pass ended.
 * Otherwise it keeps the front and the timer is armed again. QPointer entries go null when a page
 * is deleted and are dropped around each turn.
 */
#include "RecordFillQueue.h"

#include "TablePrint.h"

#include <QCoreApplication>
#include <QTimer>

RecordFillQueue *RecordFillQueue::instance()
{
    // A QPointer, so a new queue is made if the application object has deleted the old one.
    static QPointer<RecordFillQueue> queue;
    if (!queue)
        queue = new RecordFillQueue(QCoreApplication::instance());
    return queue;
}

RecordFillQueue::RecordFillQueue(QObject *parent) : QObject(parent)
{
    m_turn = new QTimer(this);
    m_turn->setSingleShot(true);
    // An interval of 0 lets the timeout fire on a later event-loop turn, after pending events.
    m_turn->setInterval(0);
    connect(m_turn, &QTimer::timeout, this, &RecordFillQueue::runTurn);
}

void RecordFillQueue::enqueue(TablePrint *page)
{
    if (!page || isQueued(page))
        return;
    m_pages.append(page);
    m_turn->start();
}

void RecordFillQueue::remove(TablePrint *page)
{
    m_pages.removeAll(QPointer<TablePrint>(page));
    dropStalePages();
    if (!m_pages.isEmpty())
        m_turn->start();
}

bool RecordFillQueue::isQueued(const TablePrint *page) const
{
    for (const QPointer<TablePrint> &queued : m_pages) {
        if (queued == page)
            return true;
    }
    return false;
}

TablePrint *RecordFillQueue::running() const
{
    return m_pages.isEmpty() ? nullptr : m_pages.first().data();
}

void RecordFillQueue::dropStalePages()
{
    m_pages.removeAll(QPointer<TablePrint>());
}

void RecordFillQueue::runTurn()
{
    dropStalePages();
    if (m_pages.isEmpty())
        return;
    QPointer<TablePrint> page = m_pages.first();
    // fillBatch returns true once the page's whole pass is done.
    if (page->fillBatch()) {
        // Off the queue before its receivers hear of it, so one that asks for
        // another fill of the page is queued afresh.
        m_pages.removeFirst();
        page->endFillPass();
    }
    dropStalePages();
    if (!m_pages.isEmpty())
        m_turn->start();
}
