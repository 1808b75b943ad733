#pragma once

#include "PrinterCmdData.h"

#include <QString>

class QObject;

namespace PrinterCmd {

// One printer command language: every building call frees the previous record
// and answers a new one that stays valid until the next call. A missing record
// or one of length 0 means nothing to send.
struct PrinterCmdInterface
{
    virtual ~PrinterCmdInterface() = default;

    // An item's bitmap download (when withBitmap) followed by its placement.
    virtual PrinterCmdData *getGraphicsCmd(QObject *item, const QString &fileName, bool withBitmap, int column,
                                           int dotsPerMm) = 0;
    virtual PrinterCmdData *getGraphicsDownloadCmd(QObject *item, const QString &fileName, int dotsPerMm) = 0;
    virtual PrinterCmdData *getGraphicsPrintCmd(QObject *item, const QString &fileName, int column,
                                                int dotsPerMm) = 0;
    virtual PrinterCmdData *getDownloadPaperImageCmd(QObject *paperItem, int dotsPerMm) = 0;
    virtual PrinterCmdData *getPrintPaperImageCmd(QObject *paperItem, int column, int dotsPerMm) = 0;
    virtual PrinterCmdData *getDeleteFileCmd(const QString &fileName) = 0;
    virtual PrinterCmdData *getPaperSetupCmd(QObject *paperItem) = 0;
    virtual PrinterCmdData *getClearCmd() = 0;
    virtual PrinterCmdData *getPrintCmd(unsigned sets, unsigned copies) = 0;
    virtual void setDevicePath(const QString &devicePath) = 0;
    virtual void setParameter(int parameter) { m_parameter = parameter; }

    int parameter() const { return m_parameter; }

protected:
    int m_parameter = 0;
};

} // namespace PrinterCmd
