#pragma once

#include "PrinterCmdInterface.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>

#include <functional>
#include <memory>

class PaperItem;
struct PrinterPropertyInfo;

// TSPL, the command language of the label printers: the job header from the
// device's stored settings, clear, the label's or one item's 1-bit bitmap and
// its placement, boxes and the print command. With graphic option 0 bitmaps do
// not travel as TSPL: they are saved as BMP files in the temporary folder and
// handed to the job's transport.
class TscCmdClass : public PrinterCmd::PrinterCmdInterface
{
public:
    // Which transport takes the bitmap files of graphic option 0.
    enum Transport
    {
        AutomaticTransport = -1, // Bluetooth while a Bluetooth printer is connected, else USB
        UsbTransport = 1,
        BluetoothTransport = 2
    };

    PrinterCmdData *getGraphicsCmd(QObject *item, const QString &fileName, bool withBitmap, int column,
                                   int dotsPerMm) override;
    PrinterCmdData *getGraphicsDownloadCmd(QObject *item, const QString &fileName, int dotsPerMm) override;
    PrinterCmdData *getGraphicsPrintCmd(QObject *item, const QString &fileName, int column, int dotsPerMm) override;
    PrinterCmdData *getDownloadPaperImageCmd(QObject *paperItem, int dotsPerMm) override;
    PrinterCmdData *getPrintPaperImageCmd(QObject *paperItem, int column, int dotsPerMm) override;
    // getDownloadPaperImageCmd for the label's picture rendered beforehand.
    PrinterCmdData *getDownloadPaperPictureCmd(const QImage &picture);
    PrinterCmdData *getDeleteFileCmd(const QString &fileName) override;
    PrinterCmdData *getPaperSetupCmd(QObject *paperItem) override;
    PrinterCmdData *getClearCmd() override;
    PrinterCmdData *getPrintCmd(unsigned sets, unsigned copies) override;
    void setDevicePath(const QString &devicePath) override { m_devicePath = devicePath; }

    QString devicePath() const { return m_devicePath; }
    int graphicOption() const { return m_graphicOption; }
    void setTransport(Transport transport) { m_transport = transport; }
    Transport transport() const { return m_transport; }

    // The header's lines for a settings record and a label size in millimetres.
    static QString setupText(const PrinterPropertyInfo &info, double widthMm, double heightMm);
    // Where the label of a column (from 1) starts, in millimetres.
    static QPointF labelOrigin(const QObject *paperItem, int column);
    // A plain unturned rectangle, which prints as a BOX instead of a bitmap.
    static bool isPlainBox(const QObject *item);
    // A file of the temporary folder, the folder made when missing.
    static QString temporaryFile(const QString &name);
    // Dots as "%.0f" prints them on the desktop build: halves away from zero.
    static QString dots(double value);

private:
    PrinterCmdData *replaceRecord(const QByteArray &bytes);
    PrinterCmdData *replaceText(const QString &text) { return replaceRecord(text.toLocal8Bit()); }
    PrinterCmdData *emptyRecord() { return replaceRecord(QByteArray()); }
    PrinterCmdData *noRecord();
    bool sendPictureFile(const QString &path, double xDots, double yDots) const;
    static bool saveForTransport(const QString &path, const std::function<QImage()> &render);

    std::unique_ptr<PrinterCmdData> m_record;
    QString m_devicePath;
    int m_graphicOption = 1;
    Transport m_transport = AutomaticTransport;
};
