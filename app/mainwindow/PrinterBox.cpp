/*
 * Fills the foot bar's driver and USB printer boxes from PrinterManager and keeps them in step.
 * The first fill stays silent. USB count changes and printer list changes refill the boxes and
 * tell the hub that the choice was reset. A choice made in the foot bar goes to the manager and
 * the hub, and a choice made on the PDF page goes to the manager and the foot bar.
 */
#include "PrinterBox.h"

#include "FootWidget.h"
#include "LoadUsbDevice.h"
#include "PrinterManager.h"
#include "UserLoginDataProc.h"

PrinterBox::PrinterBox(FootWidget *footBar, QObject *parent) : QObject(parent), m_footBar(footBar)
{
    // Filled before any connection exists, with afterChange false, so the hub hears nothing at
    // start-up.
    refresh(false);
    PrinterManager *printers = PrinterManager::getInstance();
    UserLoginDataProc *hub = &UserLoginDataProc::getInstance();
    connect(LoadUsbDevice::getInstance(), &LoadUsbDevice::printerCountChangedSignal, this,
            [this] { refresh(true); });
    connect(printers, &PrinterManager::printerListChangedSignal, this, [this] { refresh(true); });
    connect(m_footBar, &FootWidget::onDriverBoxChanged, printers, &PrinterManager::currentPrinterChangedSlot);
    connect(m_footBar, &FootWidget::onDriverBoxChanged, hub,
            &UserLoginDataProc::footWidgetPrinterChangeSignal);
    connect(hub, &UserLoginDataProc::pdfCurrentPrinterChangeSignal, printers,
            &PrinterManager::currentPrinterChangedSlot);
    connect(hub, &UserLoginDataProc::pdfCurrentPrinterChangeSignal, m_footBar,
            &FootWidget::setCurrentDiverBox);
}

void PrinterBox::refresh(bool afterChange)
{
    PrinterManager *printers = PrinterManager::getInstance();
    // The current name is read first, then set back with the print method once both boxes have
    // been refilled.
    const QString current = printers->getCurrentPrinterName();
    m_footBar->addDriverBox(printers->getPrinterList(PrinterManager::DriverPrinters));
    m_footBar->addUsbBox(printers->getPrinterList(PrinterManager::UsbPrinters));
    m_footBar->setCurrentDiverBox(current, printers->getPrintMethod());
    if (afterChange)
        emit UserLoginDataProc::getInstance().footWidgetPrinterChangeSignal(QString(), 0);
}
