#pragma once

#include "PrinterCmdInterface.h"
#include "Singleton.h"
#include "TscCmdClass.h"

#include <QPointF>
#include <QString>

#include <memory>

class QImage;
class QObject;
struct PrinterPropertyInfo;

// The printer command builder: one process-wide facade over the generator of
// its command language (0 TSPL, 1 CPCL), to which it forwards every call. It
// holds one current record and no lock, so one job at a time may use it (the
// engine's printing guard keeps label, image and PDF jobs apart).
class CommandSystem : public Singleton<CommandSystem>
{
public:
    enum Language
    {
        Tspl = 0,
        Cpcl = 1
    };

    static CommandSystem *getInstance() { return &Singleton<CommandSystem>::getInstance(); }
    ~CommandSystem() override;

    int language() const { return m_language; }
    PrinterCmd::PrinterCmdInterface *generator() const { return m_generator.get(); }

    virtual void setDevicePath(const QString &devicePath);
    virtual void setParameter(int parameter);

    PrinterCmdData *getGraphicsCmd(QObject *item, const QString &fileName, bool withBitmap, int column,
                                   int dotsPerMm);
    PrinterCmdData *getGraphicsDownloadCmd(QObject *item, const QString &fileName, int dotsPerMm);
    PrinterCmdData *getGraphicsPrintCmd(QObject *item, const QString &fileName, int column, int dotsPerMm);
    // Graphic option 1: DOWNLOAD of the label's 1-bit BMP. Option 0: the
    // picture is saved for the transport and no record is given.
    PrinterCmdData *getDownloadPaperImageCmd(QObject *paperItem, int dotsPerMm);
    // The same for a label picture rendered beforehand (TSPL only).
    PrinterCmdData *getDownloadPaperPictureCmd(const QImage &picture);
    // Option 1: PUTBMP in the column (from 1). Option 0: the saved picture goes
    // to the printer through the transport's file send; an empty record.
    PrinterCmdData *getPrintPaperImageCmd(QObject *paperItem, int column, int dotsPerMm);
    PrinterCmdData *getDeleteFileCmd(const QString &fileName);
    PrinterCmdData *getPaperSetupCmd(QObject *paperItem);
    PrinterCmdData *getClearCmd();
    PrinterCmdData *getPrintCmd(unsigned sets, unsigned copies);

    // The transport that takes graphic option 0's bitmap files: a label job
    // names its connection for its run and gives it back to automatic after.
    void setTransport(TscCmdClass::Transport transport);

    // The TSPL texts, for callers that compose them.
    static QString setupText(const PrinterPropertyInfo &info, double widthMm, double heightMm)
    {
        return TscCmdClass::setupText(info, widthMm, heightMm);
    }
    static QPointF labelOrigin(const QObject *paperItem, int column)
    {
        return TscCmdClass::labelOrigin(paperItem, column);
    }
    static bool isPlainBox(const QObject *item) { return TscCmdClass::isPlainBox(item); }
    static QString temporaryFile(const QString &name) { return TscCmdClass::temporaryFile(name); }

protected:
    explicit CommandSystem(int language = Tspl);
    friend class Singleton<CommandSystem>;

private:
    int m_language;
    std::unique_ptr<PrinterCmd::PrinterCmdInterface> m_generator;
};
