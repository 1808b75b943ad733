#pragma once

#include "NamedLock.h"

#include <QObject>
#include <QSharedMemory>
#include <QString>
#include <memory>

class MainWidget;
class QTimer;

// The single-instance hand-over: the first instance owns a shared segment of
// this user and polls it; a later instance writes its document path there and
// ends. Paths taken from the segment or from the command line open in the
// main window.
class SingleInstanceHandOver : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstanceHandOver(MainWidget *window);

    static QString sharedMemoryNativeKey();
    static bool isAnotherInstanceRunning();

    bool initSharedMemory();
    bool writeSharedMemory(const QString &path);
    void startOpenArgumentsTimer();
    void release();
    bool isCreator() const { return m_isCreator; }

public slots:
    void readSharedMemory();
    void openArgumentFiles();

private:
    bool attachOwnSegment(const QString &key);
    // Writes the path when the segment is free; false while it is not.
    bool placeInSegment(const QByteArray &bytes);

    MainWidget *m_window;
    std::unique_ptr<QSharedMemory> m_sharedMemory;
    // Serialises the two instances' reads and writes, with bounded waits.
    platform::NamedLock m_segmentLock{"ZiDidadSharedMemory"};
    bool m_isCreator = false;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_argumentsTimer = nullptr;
};
