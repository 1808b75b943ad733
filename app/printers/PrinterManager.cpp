/*
 * Keeps the printer the program prints to and its print method, stored under the PRINTER group of
 * "printer.ini". Driver printers are the system's queues that pass two model lists. They are
 * gathered into m_driverPrinters by getAvailablePrinterNamesSlot, and a GetPrinterThread is
 * started the first time the driver list is asked for. USB printers are LoadUsbDevice's devices
 * with a vendor id in kUsbVendors. When no usable name is set, chooseUsbFallback switches to the
 * first USB printer. Resolution comes from CUPS for driver queues or from the device's stored
 * properties for command printers, unless it is pinned. m_listMutex guards the name, method, list,
 * pinned dpi and width adjustments.
 */
#include "PrinterManager.h"

#include "GetPrinterThread.h"
#include "InstructionProperty.h"
#include "LoadBluetoothDevice.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "MessageWidget.h"
#include "PathHelpers.h"
#include "PrinterPropertyDialog.h"
#include "PrinterPropertyInfo.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

#include <cups/cups.h>

#include <atomic>
#include <cmath>

namespace {

const char kGroup[] = "PRINTER";
const char kNameKey[] = "printername";
const char kMethodKey[] = "printmethod";
// isCommandPrinterName needs both of these in the upper-cased name: "hx-58 (usb)" becomes "HX-58
// (USB)" and matches.
const char kCommandPrefix[] = "HX";
const char kUsbSuffix[] = "(USB)";
// Vendor ids of the command printers offered.
const int kUsbVendors[] = {0x0483, 0x1FC9};

// Names of label printers: the first five as written, the rest upper-cased.
const char *const kNameModels[] = {
    "Hx",    "Tessra",   "Label",    "label", "Thermal", "HX",     "TESSRA", "TSPL",  "TSC",
    "TTP",   "TDP",      "TE2",      "TX2",   "DA2",     "ME2",    "MH2",    "ALPHA", "XP-",
    "XPRINTER", "GPRINTER", "GP-",  "POSTEK", "HPRT",    "DELI",   "LABEL",  "THERMAL", "BARCODE",
};
// The first five entries of kNameModels are matched case-sensitively against the name as written.
// The rest are matched against the upper-cased name.
constexpr int kUnconvertedNameModels = 5;
// Makes and models (upper-cased) of label printers.
const char *const kMakeModels[] = {
    "HX",     "TESSRA", "TSPL",    "TSC",     "TTP",     "TDP",   "TE2",    "TX2",      "DA2",     "ME2",
    "MH2",    "ALPHA",  "XP-",     "XPRINTER", "GPRINTER", "GP-", "POSTEK", "HPRT",     "DELI",    "LABEL",
    "THERMAL", "BARCODE", "ZEBRA", "GODEX",   "ARGOX",   "SATO",  "DATAMAX", "CITIZEN", "BIXOLON", "SEWOO",
};
// Adding or removing a model entry fails the build until the count here is changed to match.
static_assert(sizeof kNameModels / sizeof *kNameModels == 27, "first model list");
static_assert(sizeof kMakeModels / sizeof *kMakeModels == 30, "second model list");

} // namespace

PrinterManager *PrinterManager::getInstance()
{
    // The unlocked check skips the mutex once the instance exists. The check under the lock stops
    // two first callers from both constructing one. The instance is never deleted.
    static QMutex mutex;
    static std::atomic<PrinterManager *> instance{nullptr};
    if (!instance.load()) {
        QMutexLocker lock(&mutex);
        if (!instance.load())
            instance = new PrinterManager;
    }
    return instance.load();
}

PrinterManager::PrinterManager()
{
    LOG_TRACE("%s", "");
    // Binds the port library once, before any device path or property is read.
    LoadUsbDevice::getInstance()->loadUsbInterface();
    loadSettings();
}

PrinterManager::~PrinterManager()
{
    // The list thread exists only if getPrinterList(0) was called. It is quit and waited for so it
    // is not deleted while still running.
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
}

QString PrinterManager::settingsPath()
{
    return appDataPath() + "/printer.ini";
}

void PrinterManager::loadSettings()
{
    // Without the file, the name stays empty and the method stays 0 (driver).
    if (!QFile::exists(settingsPath()))
        return;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    QMutexLocker lock(&m_listMutex);
    m_currentPrinterName = settings.value(kNameKey).toString();
    m_printMethod = settings.value(kMethodKey, 0).toInt();
}

void PrinterManager::writeSetting(const char *key, const QVariant &value)
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
}

int PrinterManager::getPrintMethod() const
{
    QMutexLocker lock(&m_listMutex);
    return m_printMethod;
}

void PrinterManager::setPrintMethod(int method)
{
    {
        QMutexLocker lock(&m_listMutex);
        // An unchanged method returns early: the file is not rewritten and a pinned dpi survives.
        if (m_printMethod == method)
            return;
        m_printMethod = method;
        // Clearing the pinned dpi makes the next getCurrentPrinterDpi ask the printer again.
        m_fixedDpi.reset();
    }
    // The file is written after the lock is released, so file I/O never holds the mutex.
    writeSetting(kMethodKey, method);
}

void PrinterManager::setCurrentPrinterName(const QString &name)
{
    {
        QMutexLocker lock(&m_listMutex);
        if (m_currentPrinterName == name)
            return;
        m_currentPrinterName = name;
        m_fixedDpi.reset();
    }
    writeSetting(kNameKey, name);
    const int method = getPrintMethod();
    int resolution;
    // A name such as "HX-58 (USB)" takes the command path even under method 0. The USB layer is
    // told of the change, and the resolution comes from the device's stored properties instead of
    // CUPS.
    if (method == CommandMethod || isCommandPrinterName(name)) {
        LoadUsbDevice::getInstance()->currentPrinterChanged(name);
        resolution = commandPrinterDpi(name);
    } else {
        resolution = getDriverPrinterDpi(name);
    }
    emit selectPrinterChangedSignal(name, method, resolution);
}

void PrinterManager::currentPrinterChangedSlot(const QString &name, int method)
{
    // The method is set first so that setCurrentPrinterName picks its path and resolution by the
    // new method.
    setPrintMethod(method);
    setCurrentPrinterName(name);
}

int PrinterManager::commandPrinterDpi(const QString &name) const
{
    PrinterPropertyInfo info;
    InstructionProperty().readProperty(LoadUsbDevice::getInstance()->getDevicePath(name), &info);
    return info.printerDpi;
}

void PrinterManager::chooseUsbFallback(const QStringList &driverList, const QStringList &usbList)
{
    QMutexLocker lock(&m_listMutex);
    // Two cases fit. Either the method is 1 and any USB printer exists, or there is no driver
    // printer but a USB one. Example: method 0, no driver printers, USB {"A","B"}, current "X"
    // gives current "A" and method 1. The change is not written to the ini.
    const bool fits = (m_printMethod == CommandMethod && !usbList.isEmpty()) ||
                      (driverList.isEmpty() && !usbList.isEmpty());
    if (fits && !usbList.contains(m_currentPrinterName)) {
        m_currentPrinterName = usbList.first();
        m_printMethod = CommandMethod;
    }
}

QString PrinterManager::getCurrentPrinterName()
{
    QStringList driverList;
    {
        QMutexLocker lock(&m_listMutex);
        if (!m_currentPrinterName.isEmpty())
            return m_currentPrinterName;
        // The list is copied and the lock released before getPrinterList and chooseUsbFallback
        // run, because the latter locks the same non-recursive mutex.
        driverList = m_driverPrinters;
    }
    chooseUsbFallback(driverList, getPrinterList(1));
    QMutexLocker lock(&m_listMutex);
    return m_currentPrinterName;
}

QStringList PrinterManager::usbPrinters()
{
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    QStringList names;
    for (const QString &name : usb->getDeviceNames()) {
        const int vendor = usb->getVendorId(name);
        if (std::find(std::begin(kUsbVendors), std::end(kUsbVendors), vendor) != std::end(kUsbVendors))
            names << name;
    }
    return names;
}

QStringList PrinterManager::getPrinterList(int kind)
{
    // Any nonzero kind returns the USB list at once, without touching the thread.
    if (kind != 0)
        return usbPrinters();
    // The thread is created and started only once. Later calls just return whatever list is
    // present, which may still be empty, and finishedSlot emits printerListChangedSignal when the
    // thread ends.
    if (!m_thread) {
        m_thread = new GetPrinterThread;
        connect(m_thread, &QThread::finished, this, &PrinterManager::finishedSlot);
        m_thread->start(QThread::NormalPriority);
    }
    QMutexLocker lock(&m_listMutex);
    return m_driverPrinters;
}

bool PrinterManager::isCommandPrinterName(const QString &name)
{
    const QString upper = name.toUpper();
    return upper.contains(kCommandPrefix) && upper.contains(kUsbSuffix);
}

bool PrinterManager::isSupportedModel(const QString &name, const QString &makeAndModel)
{
    const QString upperName = name.toUpper();
    bool named = false;
    for (int i = 0; i < int(sizeof kNameModels / sizeof *kNameModels) && !named; ++i)
        named = (i < kUnconvertedNameModels ? name : upperName).contains(QLatin1String(kNameModels[i]));
    // Both filters must pass. A name with no listed model fails whatever its make and model; a
    // matching name also needs its upper-cased make-and-model to contain an entry of kMakeModels.
    if (!named)
        return false;
    const QString upperModel = makeAndModel.toUpper();
    return std::any_of(std::begin(kMakeModels), std::end(kMakeModels),
                       [&](const char *model) { return upperModel.contains(QLatin1String(model)); });
}

void PrinterManager::getAvailablePrinterNamesSlot()
{
    {
        QMutexLocker lock(&m_listMutex);
        // The list is cleared first and then refilled one name at a time, so a reader in between
        // may see a partial list.
        m_driverPrinters.clear();
    }
    QStringList accepted;
    for (const QString &name : QPrinterInfo::availablePrinterNames()) {
        if (!isSupportedModel(name, QPrinterInfo::printerInfo(name).makeAndModel()))
            continue;
        accepted << name;
        QMutexLocker lock(&m_listMutex);
        m_driverPrinters << name;
    }
    {
        QMutexLocker lock(&m_listMutex);
        // Under the driver method, a current name not among the accepted queues is replaced by the
        // first accepted one. The USB fallback after this may override it again.
        if (m_printMethod == DriverMethod && !accepted.isEmpty() && !accepted.contains(m_currentPrinterName))
            m_currentPrinterName = accepted.first();
    }
    chooseUsbFallback(accepted, getPrinterList(1));
}

void PrinterManager::finishedSlot()
{
    emit printerListChangedSignal();
}

int PrinterManager::getCurrentPrinterDpi()
{
    {
        QMutexLocker lock(&m_listMutex);
        // A pinned value wins over any printer query.
        if (m_fixedDpi)
            return *m_fixedDpi;
    }
    const int method = getPrintMethod();
    if (method == DriverMethod)
        return getDriverPrinterDpi(getCurrentPrinterName());
    if (method == CommandMethod)
        return commandPrinterDpi(getCurrentPrinterName());
    // Any method other than 0 or 1 answers 203.
    return kDefaultDpi;
}

void PrinterManager::setCurrentPrinterDpi(int dpi)
{
    QMutexLocker lock(&m_listMutex);
    m_fixedDpi = dpi;
}

int PrinterManager::getDriverPrinterDpi(const QString &name)
{
    if (name.isEmpty())
        return kDefaultDpi;
    // Qt's CUPS engine always reports 1200 dpi: the queue itself knows.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest)
        return kDefaultDpi;
    int dpi = kDefaultDpi;
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        ipp_attribute_t *attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
        if (attribute && ippGetValueTag(attribute) == IPP_TAG_RESOLUTION) {
            int yres = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int xres = ippGetResolution(attribute, 0, &yres, &units);
            // A per-centimetre value is converted: 80 dots/cm × 2.54 = 203.2, which rounds to 203.
            const int perInch = units == IPP_RES_PER_CM ? int(std::lround(xres * 2.54)) : xres;
            // A zero or negative resolution keeps the default of 203.
            if (perInch > 0)
                dpi = perInch;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
}

QPrinter *PrinterManager::driverPrinter(const QString &name)
{
    // operator[] inserts an empty pointer for a new name. The QPrinter is then created once and
    // kept, so dialog choices carry over to later jobs.
    std::shared_ptr<QPrinter> &printer = m_queuePrinters[name];
    if (!printer) {
        printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(name);
    }
    return printer.get();
}

void PrinterManager::printerPropertySlot(WId window, QWidget *parent)
{
    Q_UNUSED(window);
    LoadBluetoothDevice *bluetooth = LoadBluetoothDevice::getInstance();
    // A connected Bluetooth printer takes precedence. Its dialog opens with the Bluetooth settings
    // key, and nothing opens when the device has no name.
    if (bluetooth->isConnected()) {
        if (!bluetooth->getDeviceName().isEmpty())
            (new PrinterPropertyDialog(parent, getCurrentPrinterName(), bluetooth->settingsKey()))->show();
        return;
    }
    const QString name = getCurrentPrinterName();
    if (getPrintMethod() == CommandMethod) {
        // An empty device path means the named USB printer is not connected, so only a message is
        // shown.
        if (!LoadUsbDevice::getInstance()->getDevicePath(name).isEmpty())
            (new PrinterPropertyDialog(parent, name))->show();
        else
            MessageWidget::instance()->showMessage(tr("No printer detected."), 1);
        LOG_TRACE("Command print property. %s", qUtf8Printable(name));
        return;
    }
    QString stored;
    {
        QMutexLocker lock(&m_listMutex);
        stored = m_currentPrinterName;
    }
    LOG_TRACE("Driver print property. currentPrinterName = %s, m_currentPrinterName = %s", qUtf8Printable(name),
              qUtf8Printable(stored));
    if (name.isEmpty())
        return;
    // The choices stay with this session's QPrinter of the queue; the queue's
    // own defaults and lpoptions are never written.
    QPrintDialog dialog(driverPrinter(name), parent);
    dialog.exec();
}

void PrinterManager::updatePrinterProperty(const QString &printerName, int v, int w, int h)
{
    Q_UNUSED(w);
    Q_UNUSED(h);
    QMutexLocker lock(&m_listMutex);
    // The widening before a job and the narrowing after it never drift below
    // the label's own width.
    m_widthAdjustments[printerName] = qMax(0, m_widthAdjustments.value(printerName) + v);
}

int PrinterManager::pageWidthAdjustment(const QString &printerName) const
{
    QMutexLocker lock(&m_listMutex);
    // A printer never adjusted answers 0.
    return m_widthAdjustments.value(printerName);
}
