/*
 * Keeps the print dialog's printer controls in step with the printer layer. These are a
 * USB/Bluetooth radio group, a combo filled from the driver and USB lists, the enabling of the
 * print buttons and a floating state tip. refill rebuilds the combo with pick disconnected and
 * then reports a changed current entry itself. pick stores the entry's method and emits
 * printerChanged. Each change of connection or Bluetooth row ends in setPrintAllowed, which
 * recomputes both buttons from the stored allowance, the chosen printer and the count.
 */
#include "PrinterChoiceRows.h"

#include "BluetoothDialog.h"
#include "FloatTipsView.h"
#include "ImageHelper.h"
#include "LoadBluetoothDevice.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "MySpinBox.h"
#include "PrintManagementForm.h"
#include "PrinterManager.h"
#include "TitleWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

constexpr int kPanelWidth = PrintManagementForm::kPanelWidth;

// The first set bit, in this order, chooses the printer's state tip.
struct StatusTip
{
    int bit;
    const char *text;
};
// Order matters: a status of 0x05 has both the cover and paper bits set and shows only the cover
// tip.
const StatusTip kStatusTips[] = {
    {0x01, QT_TRANSLATE_NOOP("PrintManagement", "Tips: The cover of the printer is open, please check.")},
    {0x04, QT_TRANSLATE_NOOP("PrintManagement", "Tips: The current equipment is short of paper, please check.")},
    {0x10, QT_TRANSLATE_NOOP("PrintManagement",
                             "Printing has been paused, press button again to continue printing.")},
    {0x20, QT_TRANSLATE_NOOP("PrintManagement", "Tips: Printing.")},
    {0x80, QT_TRANSLATE_NOOP("PrintManagement", "Tips: Printer temperature is abnormal, please check.")},
};

} // namespace

PrinterChoiceRows::PrinterChoiceRows(PrintManagementForm *form, QDialog *dialog)
    : QObject(dialog), ui(form), m_dialog(dialog)
{
    setupConnectionGroup();
    // pick is connected only after the group is set up, and refill drops this connection while it
    // rebuilds the list.
    connect(ui->driverCombox, &QComboBox::currentTextChanged, this, &PrinterChoiceRows::pick);
}

void PrinterChoiceRows::setupConnectionGroup()
{
    m_connectGroup = new QButtonGroup(m_dialog);
    // These ids are what chooseConnection receives, so id 0 means USB and any other id means
    // Bluetooth.
    m_connectGroup->addButton(ui->usbRadioButton, 0);
    m_connectGroup->addButton(ui->bluetoothRadioButton, 1);
    m_connectGroup->setExclusive(true);
    ui->usbRadioButton->setCheckable(true);
    ui->bluetoothRadioButton->setCheckable(true);
    ui->usbRadioButton->setChecked(true);
    ui->bluetoothCombox->setEnabled(false);
    connect(m_connectGroup, &QButtonGroup::idClicked, this, &PrinterChoiceRows::chooseConnection);

    // A Bluetooth printer is offered only where one could be reached.
    LoadBluetoothDevice *bluetooth = LoadBluetoothDevice::getInstance();
    const bool offered = bluetooth->hasAdapter();
    ui->bluetoothRadioButton->setVisible(offered);
    ui->bluetoothCombox->setVisible(offered);
    ui->bluetoothProToolButton->setVisible(offered);
    ui->bluetoothProToolButton->setEnabled(false);

    const QString name = bluetooth->getDeviceName();
    ui->itemIconLabel->setVisible(!name.isEmpty());
    ui->itemTextLabel->setText(name);
    connect(bluetooth, &LoadBluetoothDevice::connectStatusSignal, this,
            [this](qulonglong, int status) { setBluetoothStatus(status); });
    // The dialog opens on USB, so Bluetooth starts marked unconnected.
    bluetooth->setConnected(false);
}

void PrinterChoiceRows::refill()
{
    QComboBox *box = ui->driverCombox;
    // Without this, clear and each addItem would fire currentTextChanged and pick half-built
    // entries.
    disconnect(box, &QComboBox::currentTextChanged, this, &PrinterChoiceRows::pick);
    box->clear();

    PrinterManager *printers = PrinterManager::getInstance();
    const int method = printers->getPrintMethod();
    const QString current = printers->getCurrentPrinterName();
    const QStringList drivers = printers->getPrinterList(PrinterManager::DriverPrinters);
    const QStringList usb = printers->getPrinterList(PrinterManager::UsbPrinters);

    ImageHelper *images = ImageHelper::instance();
    for (const QString &name : drivers)
        box->addItem(QIcon(images->propertyIconPath(3)), name, PrinterManager::DriverMethod);
    box->setIconSize(QSize(16, 15));
    for (const QString &name : usb)
        box->addItem(QIcon(images->propertyIconPath(32)), name, PrinterManager::CommandMethod);
    box->setIconSize(QSize(19, 12));

    if (drivers.isEmpty() && usb.isEmpty()) {
        box->addItem(QCoreApplication::translate("PrintManagement", "Printer is not Connected"));
        setPrintAllowed(false);
        LOG_TRACE("No printer.");
    } else {
        setPrintAllowed(true);
        LOG_TRACE("%d driver printers, %d USB printers", int(drivers.size()), int(usb.size()));
    }
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        // Both name and method must match, since one name can appear in both lists. With no match,
        // the combo stays on its first entry.
        if (data.isValid() && data.toInt() == method && box->itemText(i) == current) {
            box->setCurrentIndex(i);
            break;
        }
    }
    // The printer layer must print to the entry the list now shows: a refill
    // that lost the current printer reports the new current entry as a pick.
    const QVariant shown = box->currentData();
    // The placeholder has no data, so an empty list reports nothing to the layer.
    if (shown.isValid() && (box->currentText() != current || shown.toInt() != method)) {
        printers->currentPrinterChangedSlot(box->currentText(), shown.toInt());
        pick(box->currentText());
    }
    // Whether the entry is a printer is hasChosenPrinter's to tell.
    setPrintAllowed(true);
    connect(box, &QComboBox::currentTextChanged, this, &PrinterChoiceRows::pick);
}

void PrinterChoiceRows::pick(const QString &name)
{
    const int method = ui->driverCombox->currentData().toInt();
    ui->printToFileCheckBox->hide();
    PrinterManager::getInstance()->setPrintMethod(method);
    emit printerChanged(name, method);
}

void PrinterChoiceRows::setPrintAllowed(bool allowed)
{
    m_printAllowed = allowed;
    // A spin box showing 0 disables both buttons, and printProToolButton also stays off while
    // Bluetooth is chosen.
    const bool count = ui->printNumberSpinBox->text().toInt() != 0;
    const bool enable = allowed && hasChosenPrinter() && count;
    ui->printProToolButton->setEnabled(enable && !bluetoothChosen());
    ui->printToolButton->setEnabled(enable);
}

void PrinterChoiceRows::chooseConnection(int id)
{
    LoadBluetoothDevice *bluetooth = LoadBluetoothDevice::getInstance();
    const bool usb = id == 0;
    ui->driverCombox->setEnabled(usb);
    ui->printProToolButton->setEnabled(usb);
    ui->bluetoothCombox->setEnabled(!usb);
    if (usb) {
        ui->bluetoothProToolButton->setEnabled(false);
        bluetooth->setConnected(false);
    } else {
        const quint64 address = bluetooth->getAddress();
        // The 64-bit address is passed as its low and high 32-bit halves.
        if (bluetooth->checkConnection(quint32(address & 0xffffffffu), quint32(address >> 32)))
            ui->bluetoothProToolButton->setEnabled(true);
        bluetooth->setConnected(true);
    }
    // Another printer, the same other conditions.
    setPrintAllowed(m_printAllowed);
}

void PrinterChoiceRows::searchBluetooth()
{
    // The search dialog deletes itself when it closes.
    auto *search = new BluetoothDialog(m_dialog);
    connect(search, &BluetoothDialog::bluetoothChangedSignal, this,
            [this](const QString &name, qulonglong) { showBluetoothPrinter(name); });
    search->setPage(BluetoothDialog::SearchingPage);
    search->researchSlot();
    // exec blocks until the search dialog closes. Any printer it reports is shown through
    // showBluetoothPrinter.
    search->exec();
}

void PrinterChoiceRows::showBluetoothPrinter(const QString &name)
{
    ui->itemIconLabel->setVisible(!name.isEmpty());
    ui->itemTextLabel->setText(name);
    setPrintAllowed(m_printAllowed);
}

bool PrinterChoiceRows::bluetoothChosen() const
{
    return ui->bluetoothRadioButton->isChecked();
}

bool PrinterChoiceRows::hasChosenPrinter() const
{
    // The row shows the printer the search chose, before the layer has it.
    if (bluetoothChosen())
        return !ui->itemTextLabel->text().isEmpty();
    // On the list, only real printer entries carry data.
    return ui->driverCombox->currentData().isValid();
}

void PrinterChoiceRows::setBluetoothStatus(int status)
{
    ui->bluetoothProToolButton->setEnabled(status == 0);
}

QString PrinterChoiceRows::statusText(int status)
{
    // Example: 0x24 has the paper and printing bits and gives the paper tip. A status with none of
    // the listed bits gives empty text.
    for (const StatusTip &tip : kStatusTips)
        if (status & tip.bit)
            return QCoreApplication::translate("PrintManagement", tip.text);
    return QString();
}

void PrinterChoiceRows::showPrinterState()
{
    const QString name = PrinterManager::getInstance()->getCurrentPrinterName();
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    if (!usb->isUsbPrinter(name) && !PrinterManager::isCommandPrinterName(name))
        return;
    QString path = usb->getDevicePath(name);
    // A printer without its own device path falls back to the default one.
    if (path.isEmpty())
        path = usb->getDefaultDevicePath();
    const int status = usb->getOstrelprinterStatus(path);
    // A status of 0 shows no tip, and empty text from unlisted bits is ignored by showStatusTip.
    if (status != 0)
        showStatusTip(statusText(status));
}

void PrinterChoiceRows::showStatusTip(const QString &text)
{
    if (text.isEmpty())
        return;
    // The tip is made once and reused, and it closes when the dialog's title close button is
    // clicked.
    if (!m_statusTip) {
        m_statusTip = new FloatTipsView(m_dialog);
        m_statusTip->setObjectName(QStringLiteral("statusTip"));
        connect(ui->titleWidget, &TitleWidget::onCloseBtnClickedSignal, m_statusTip, &QWidget::close);
    }
    const QRect dialog = m_dialog->frameGeometry();
    const QRect tip = m_statusTip->frameGeometry();
    // The tip is centred in the part of the dialog right of the panel. Example: a dialog at x 100
    // and 800 wide, with a 200 panel and a 300-wide tip, gives x = 100 + 200 + 150 = 450.
    m_statusTip->move(dialog.left() + kPanelWidth + (dialog.width() - tip.width() - kPanelWidth) / 2,
                      dialog.top() + (dialog.height() - tip.height()) / 2);
    m_statusTip->showTips(text);
    m_statusTip->show();
}
