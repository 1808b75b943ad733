/*
 * Implements the printer command interface for CPCL with stubs. Every builder method returns null,
 * so a caller gets no record for any CPCL command. Only the device path is kept, and devicePath
 * reads it back. setParameter is not overridden here, so the interface's own version applies.
 */
#pragma once

#include "PrinterCmdInterface.h"

#include <memory>

// CPCL has no texts yet: the device path is kept and nothing is built.
class CpclCmdClass : public PrinterCmd::PrinterCmdInterface
{
public:
    PrinterCmdData *getGraphicsCmd(QObject *, const QString &, bool, int, int) override { return nullptr; }
    PrinterCmdData *getGraphicsDownloadCmd(QObject *, const QString &, int) override { return nullptr; }
    PrinterCmdData *getGraphicsPrintCmd(QObject *, const QString &, int, int) override { return nullptr; }
    PrinterCmdData *getDownloadPaperImageCmd(QObject *, int) override { return nullptr; }
    PrinterCmdData *getPrintPaperImageCmd(QObject *, int, int) override { return nullptr; }
    PrinterCmdData *getDeleteFileCmd(const QString &) override { return nullptr; }
    PrinterCmdData *getPaperSetupCmd(QObject *) override { return nullptr; }
    PrinterCmdData *getClearCmd() override { return nullptr; }
    PrinterCmdData *getPrintCmd(unsigned, unsigned) override { return nullptr; }
    // This is the only state the class changes; a later call replaces the stored path.
    void setDevicePath(const QString &devicePath) override { m_devicePath = devicePath; }

    QString devicePath() const { return m_devicePath; }

private:
    std::unique_ptr<PrinterCmdData> m_record;
    QString m_devicePath;
};
