#pragma once

#include "PrintImageParam.h"

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>

class QPainter;
class QPrinter;
class QThread;

// Prints picture files as labels: each picture fills one label, through a
// driver queue (print method 0) or as TSPL over USB (method 1), on a worker
// thread of its own. Label, picture and PDF jobs share one job guard, so a
// start while anything prints is refused.
class PrintImageService : public QObject
{
    Q_OBJECT

public:
    // Answers of isImages.
    enum FileCheck { FileAccepted = 0, FileTooLarge = 2, FileNotImage = 3 };
    // The largest picture file accepted, in bytes.
    static constexpr qint64 kMaxFileSize = 5242880;

    explicit PrintImageService(QObject *parent = nullptr);
    ~PrintImageService() override;

    virtual int isImages(const QString &path);
    virtual void setImageList(const QStringList &list);
    virtual void appendImage(const QString &path);
    virtual void appendImages(const QStringList &list);
    virtual void clearImageList();
    virtual QStringList getImageList() const;
    // 0 when the job started; 1 when the parameters are refused or a job of
    // any kind is printing.
    virtual int startPrint(const PrintImageParam &param, const QString &taskId);
    // Ends the worker's loop and waits for it; -1 without a worker.
    virtual int stopPrint();
    virtual bool isPrinting() const;
    virtual void setPrinting(bool printing);

    QString taskId() const { return m_taskId; }

    // Why a job with these parameters cannot print; empty when it can.
    static QString refusalOf(const PrintImageParam &param);
    // The driver page of one row of labels, in millimetres, and the label cell
    // (turned at 90 degrees).
    static QSizeF labelCellMm(const PrintImageParam &param);
    static QSizeF pageSizeMm(const PrintImageParam &param);
    // Device pixels per millimetre of a driver printer; 8 without one.
    static int getPrinterDpi(QPrinter *printer);

    // The picture of the next label of the job: each picture of the range
    // serves printNum labels in a row and is loaded once. *loaded tells
    // whether this label starts a new picture. A null picture leaves the
    // label empty.
    QImage nextImage(bool *loaded = nullptr);
    // The picture at a 0-based place of the job's list; null past its end or
    // when the file does not load.
    QImage getImage(int index) const;
    // Puts the picture cursor at the job's first picture.
    void resetImageCursor();

signals:
    // The end of every job, printed or failed.
    void pdfPrintOverSignal();
    // A job that could not print, with the reason; pdfPrintOverSignal follows.
    void printImageFailedSignal(const QString &reason);

public slots:
    // The job itself, on the worker thread.
    void startPrintImageSlot();

private:
    bool drivePrint(QString *reason);
    bool commandPrint(QString *reason);
    void driveImagePrint(QPainter *painter, const QRectF &cell, const QImage &picture) const;
    bool setPrinterPaperSize(QPrinter *printer) const;
    bool keepsPrinting() const;
    // The one guard of label, picture and PDF jobs.
    static bool claimJobGuard();
    static void releaseJobGuard();
    void finishJob(bool printed, const QString &reason);

    QThread *m_thread = nullptr;
    std::atomic<bool> m_printing{false};
    QStringList m_imageList;
    QStringList m_jobImages;
    PrintImageParam m_param;
    QString m_taskId = QStringLiteral("PrintImage");

    int m_imagePosition = 0;
    int m_copiesLeft = 0;
    bool m_cursorStarted = false;
    QImage m_currentImage;
};
