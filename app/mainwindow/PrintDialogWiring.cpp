/*
 * Connects a print dialog in three groups of signals. connectEngineOnce links the engine to the
 * window, guarded by a flag in this wiring object. connectBeforeFill routes the engine's set-up
 * signals to the dialog so that the engine's filling reaches it. connectAfterFill routes the
 * dialog's controls to the engine, the preview, the printer manager, the login hub and the foot
 * bar. Callers run the before step, let the engine fill the dialog, then run the after step.
 * Connections whose receiver or sender is the dialog are dropped by Qt when the dialog is
 * destroyed, so each new dialog starts with fresh links.
 */
#include "PrintDialogWiring.h"

#include "DatabaseManager.h"
#include "FootWidget.h"
#include "LoadUsbDevice.h"
#include "MainWidget.h"
#include "PrintFailureNotice.h"
#include "PrintManagement.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterManager.h"
#include "UserLoginDataProc.h"

PrintDialogWiring::PrintDialogWiring(MainWidget *window, FootWidget *footBar)
    : QObject(window), m_window(window), m_footBar(footBar)
{
}

void PrintDialogWiring::connectEngineOnce()
{
    if (m_engineConnected)
        return;
    // The flag is set before connecting, so a second call makes no duplicate connections.
    m_engineConnected = true;
    PrintRender *engine = PrintRender::getInstance();
    connect(engine, &PrintRender::refreshLabelManagerSignal, m_window, &MainWidget::refreshLabelManagerSignal);
    connect(engine, &PrintRender::memoryRecord, m_window, &MainWidget::printRecord);
    // The data registry's finished loads go straight to the engine.
    connect(DatabaseManager::instance(), &DatabaseManager::loadDatabaseFinishedSignal, engine,
            &PrintRender::loadDatabaseFinishedSlot);
    // Relays, not per dialog: a second dialog would otherwise relay twice.
    connect(engine, &PrintRender::logoutSignal, m_window, &MainWidget::outSignal);
    connect(engine, &PrintRender::loginSignal, m_window, &MainWidget::inSignal);
    // A failed job is told whether or not its dialog is still open.
    PrintFailureNotice::instance()->watch(engine, &PrintRender::printFailedSignal);
}

void PrintDialogWiring::connectBeforeFill(PrintManagement *dialog)
{
    PrintRender *engine = PrintRender::getInstance();
    // Closing the dialog is reported to the window.
    connect(dialog, &PrintManagement::onCloseSignal, m_window, &MainWidget::printDialogClosed);
    // There is no receiver object, so releaseFastPrintData is a static member. It runs as the
    // dialog is destroyed.
    connect(dialog, &QObject::destroyed, &MainWidget::releaseFastPrintData);
    connect(dialog, &PrintManagement::variableIndexChanged, m_window, &MainWidget::variableIndexChangedSlot);
    // The dialog is the receiver, so these engine links end with the dialog and never reach a
    // deleted one.
    connect(engine, &PrintRender::printOverSignal, dialog, &PrintManagement::restoreAfterPrint);
    connect(engine, &PrintRender::printFailedSignal, dialog, &PrintManagement::printFailedSlot);
    connect(engine, &PrintRender::onlyFixeddata, dialog, &PrintManagement::setTabViewVisable);
    connect(engine, &PrintRender::setLabelSizeSignal, dialog, &PrintManagement::setLabelSizeSlot);
    connect(engine, &PrintRender::setLabelColumnSignal, dialog, &PrintManagement::setLabelColumnSlot);
    connect(engine, &PrintRender::initCopiesAndGroupsSignal, dialog, &PrintManagement::initCopiesAndGroupsSlot);
    connect(engine, &PrintRender::initPrintMemoryParamSignal, dialog, &PrintManagement::initPrintMemoryParamSlot);
    // QOverload picks the (int, bool) form of the overloaded signal. Passing dialog as the context
    // disconnects the lambda along with the dialog.
    connect(engine, QOverload<int, bool>::of(&PrintRender::addVariablePrintPageSignal), dialog,
            [dialog](int variables, bool show) { dialog->addVariablePrintPage(variables, show); });
    connect(engine, &PrintRender::addVariableListSignal, dialog, &PrintManagement::addVariableListSlot);
    connect(engine, &PrintRender::addTablePrintPageSignal, dialog, &PrintManagement::addTablePrintPage);
    connect(engine, &PrintRender::showOutputFileSignal, dialog, &PrintManagement::showOutputFileSlot);
}

void PrintDialogWiring::connectAfterFill(PrintManagement *dialog)
{
    PrintRender *engine = PrintRender::getInstance();
    PrintScene *preview = PrintScene::getInstance();
    PrinterManager *printers = PrinterManager::getInstance();
    UserLoginDataProc *hub = &UserLoginDataProc::getInstance();

    connect(dialog, &PrintManagement::on_printProToolButton_signal, printers, &PrinterManager::printerPropertySlot);
    connect(dialog, &PrintManagement::updateCopiesAndGroupsSignal, engine, &PrintRender::updateCopiesAndGroupsSlot);
    // Each zoom button does what its picture shows.
    connect(dialog, &PrintManagement::on_zoomOutBtn_signal, preview, &PrintScene::viewzoomIn);
    connect(dialog, &PrintManagement::on_zoomInBtn_signal, preview, &PrintScene::viewzoomOut);
    connect(dialog, &PrintManagement::on_fitWindowBtn_signal, preview, &PrintScene::viewzoomFit);
    connect(dialog, &PrintManagement::on_firstBtn_signal, engine, &PrintRender::viewFirstrecord);
    connect(dialog, &PrintManagement::on_lastBtn_signal, engine, &PrintRender::viewLastrecord);
    connect(dialog, &PrintManagement::on_frontBtn_signal, engine, &PrintRender::viewPreviousrecord);
    connect(dialog, &PrintManagement::on_nextBtn_signal, engine, &PrintRender::viewNextrecord);
    connect(dialog, &PrintManagement::on_printNumberSpinBox_valueChanged_signal, engine,
            &PrintRender::setRenderNumber);
    // The engine's corrected copy number goes back to both the spin-box handler and the database
    // button.
    connect(engine, &PrintRender::rectifyNumber, dialog, &PrintManagement::on_printNumberSpinBox_valueChanged);
    connect(engine, &PrintRender::rectifyNumber, dialog, &PrintManagement::setDataBaseBtn);
    // The page index flows both ways: edits from the dialog go to the engine, and
    // currentIndexSignal updates the dialog's page box.
    connect(dialog, &PrintManagement::on_pageSpinBox_textEdited_signal, engine, &PrintRender::setCurrentIndex);
    connect(engine, &PrintRender::currentIndexSignal, dialog, &PrintManagement::changepageSpinBoxPage);
    // leftRecord and rightRecord set whether the previous and next record buttons are valid.
    connect(engine, &PrintRender::leftRecord, dialog, &PrintManagement::setLeftRecordValid);
    connect(engine, &PrintRender::rightRecord, dialog, &PrintManagement::setRightRecordValid);
    connect(dialog, &PrintManagement::on_printToolButton_signal, engine, &PrintRender::renderPrint);
    // A printer change fans out to the printer manager, the login hub (as a signal relay) and the
    // foot bar's device box.
    connect(dialog, &PrintManagement::printerChanged, printers, &PrinterManager::currentPrinterChangedSlot);
    connect(dialog, &PrintManagement::printerChanged, hub, &UserLoginDataProc::printViewPrinterChangeSignal);
    connect(dialog, &PrintManagement::printerChanged, m_footBar, &FootWidget::setCurrentDiverBox);
    connect(dialog, &PrintManagement::on_tablePrint_valueChange_signal, engine, &PrintRender::setTablePrintList);
    connect(dialog, &PrintManagement::on_printModeChange, engine, &PrintRender::setPrintMode);
    // A change in the USB printer count refreshes the dialog's printer list while the dialog is
    // open.
    connect(LoadUsbDevice::getInstance(), &LoadUsbDevice::printerCountChangedSignal, dialog,
            &PrintManagement::printerListChanged);
}
