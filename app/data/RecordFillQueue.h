#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QTimer;
class TablePrint;

// One queue for the whole program: the record pages of the print and export
// dialogs fill one at a time, a second waiting for the first. A pass is cut into
// batches on the GUI thread, one batch per event-loop turn, so painting, timers
// and input keep running while thousands of rows arrive.
class RecordFillQueue : public QObject
{
    Q_OBJECT

public:
    static RecordFillQueue *instance();

    // Queues a page's pass; a page already queued keeps its place.
    void enqueue(TablePrint *page);
    // Forgets a page (it is going away); its pass, if running, ends here.
    void remove(TablePrint *page);
    bool isQueued(const TablePrint *page) const;
    // The page whose pass runs now, null when idle.
    TablePrint *running() const;

private:
    explicit RecordFillQueue(QObject *parent);
    void runTurn();
    void dropStalePages();

    QList<QPointer<TablePrint>> m_pages; // the front one runs
    QTimer *m_turn = nullptr;
};
