#pragma once

#include "PrinterCmdData.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

class QGraphicsItem;
class QObject;
class PaperItem;
struct PrinterPropertyInfo;

// The TSPL command builder of command printing: the job header from the
// device's stored settings, clear, the whole label's or one item's bitmap and
// its placement, boxes, and the print command. One current record, replaced by
// every building call; one job at a time uses it.
class CommandSystem
{
public:
    static CommandSystem *getInstance();

    // The device whose settings the next job header reads.
    void setDevicePath(const QString &devicePath);

    PrinterCmdData *getPaperSetupCmd(QObject *paperItem);
    PrinterCmdData *getClearCmd();
    PrinterCmdData *getPrintCmd(unsigned sets, unsigned count);
    // Graphic option 1: DOWNLOAD of the label's 1-bit BMP. Option 0: the
    // picture is saved for the transport and no record is given.
    PrinterCmdData *getDownloadPaperImageCmd(QObject *paperItem, int dotsPerMm);
    // Option 1: PUTBMP in the column (from 1). Option 0: the saved picture goes
    // to the printer through the transport's file send; an empty record.
    PrinterCmdData *getPrintPaperImageCmd(QObject *paperItem, int column, int dotsPerMm);
    PrinterCmdData *getGraphicsDownloadCmd(QObject *item, const QString &bitmapName, int dotsPerMm);
    PrinterCmdData *getGraphicsPrintCmd(QObject *item, const QString &bitmapName, int column, int dotsPerMm);

    // The job header's lines for a settings record and a label size.
    static QString setupText(const PrinterPropertyInfo &info, double widthMm, double heightMm);
    // Where the label of a column (from 1) starts, in millimetres.
    static QPointF labelOrigin(const QObject *paperItem, int column);
    static bool isPlainBox(const QObject *item);
    static QString temporaryFile(const QString &name);

private:
    CommandSystem() = default;
    PrinterCmdData *setRecord(const QByteArray &bytes);
    PrinterCmdData *setText(const QString &text) { return setRecord(text.toLocal8Bit()); }
    PrinterCmdData *emptyRecord() { return setRecord(QByteArray()); }
    bool sendPictureFile(const QString &path, double xDots, double yDots);

    QString m_devicePath;
    int m_graphicOption = 1;
    QByteArray m_bytes;
    PrinterCmdData m_record;
};
