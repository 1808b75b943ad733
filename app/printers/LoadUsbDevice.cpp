/*
 * Binds the USB device library libPortWire.so, keeps a name-keyed table of attached devices, and
 * writes the command builder's output to the chosen printer. The library's device-change callback
 * emits a signal that re-enumerates the table on this object's thread, and each enumeration
 * schedules status polling one second later. A UsbStatusThread runs pollStatus, which reads the
 * printer's status byte and text, publishes changes to the application context under printerStatus
 * and RFID, and sets the job event. Senders wait on that event while the status shows a fault; a
 * job's begin call creates the event and its end call cancels it.
 */
#include "LoadUsbDevice.h"

#include "AppContextLoader.h"
#include "AutoResetEvent.h"
#include "CommandSystem.h"
#include "DynamicLibrary.h"
#include "IApplicationContext.h"
#include "InstructionProperty.h"
#include "Log.h"
#include "PrinterCmdData.h"
#include "PrinterManager.h"
#include "PrinterPropertyInfo.h"
#include "ProcessInfo.h"
#include "UsbDeviceInterface.h"
#include "UsbStatusThread.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char kLibraryName[] = "libPortWire.so";
// Size of the buffer the library fills with the printer's status text.
constexpr int kStatusTextSize = 4096;
constexpr unsigned long kStopWaitMs = 1000;
// The RFID is the 16 characters that follow the first 13 of the status text; fewer than 9 of them
// are logged as a bad product code.
constexpr int kRfidPrefix = 13;
constexpr int kRfidLength = 16;
constexpr int kRfidProductCode = 9;
// The one model whose settings start at 300 dpi and speed 1.
constexpr int kSlowVendorId = 0x28E9;
constexpr int kSlowProductId = 0x0287;

// Values of the itemtype property carried by label items; only these are tested here.
enum ItemType { TextItem = 5, BarcodeItem = 7, CodeItem = 8, GroupItem = 11, TableItem = 12 };

IApplicationContext *board()
{
    return AppContextLoader::instance()->context();
}

// True only when a context exists, holds a printing value, and that value is true; a missing key
// gives false.
bool boardPrinting(IApplicationContext *context)
{
    bool printing = false;
    return context && context->getBool("printing", &printing) && printing;
}

// A text, barcode or code item whose content changes from label to label.
bool hasVariableSegments(const QGraphicsItem *item)
{
    // Items that are not graphics objects never vary.
    const auto *object = dynamic_cast<const QGraphicsObject *>(item);
    if (!object)
        return false;
    const int type = object->property("itemtype").toInt();
    if (type != TextItem && type != BarcodeItem && type != CodeItem)
        return false;
    // Data source kinds 1 and 2 mark a changing segment; any other kind, or an empty list, counts
    // as fixed.
    const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
    return kinds.contains(1) || kinds.contains(2);
}

int itemTypeOf(const QGraphicsItem *item)
{
    const auto *object = dynamic_cast<const QGraphicsObject *>(item);
    return object ? object->property("itemtype").toInt() : 0;
}

// Recurses through changesPerLabel, so nested groups are checked at every depth; one varying child
// makes the whole group vary.
bool groupChangesPerLabel(const QGraphicsItem *group)
{
    const QList<QGraphicsItem *> children = group->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](const QGraphicsItem *child) { return LoadUsbDevice::changesPerLabel(child); });
}

} // namespace

// These out-of-class definitions give the static constants storage, which they need when bound to
// a reference.
constexpr unsigned char LoadUsbDevice::kFaultMask;
constexpr unsigned char LoadUsbDevice::kCoverOpen;

// Double-checked creation: the atomic load skips the mutex once the instance exists, and the
// recheck under the lock stops a second creation.
LoadUsbDevice *LoadUsbDevice::getInstance()
{
    static QMutex mutex;
    static std::atomic<LoadUsbDevice *> instance{nullptr};
    if (!instance.load()) {
        QMutexLocker lock(&mutex);
        if (!instance.load())
            instance = new LoadUsbDevice;
    }
    return instance.load();
}

LoadUsbDevice::LoadUsbDevice()
{
    // The status thread is created idle, with refreshPrinterStatus as its worker.
    m_statusThread = new UsbStatusThread(this);
    m_statusThread->setWorker(&LoadUsbDevice::refreshPrinterStatus);
    // Connecting the search signal to this object's own slot lets a device-change report raised on
    // the library's thread be handled on this object's thread. The post routine stops polling when
    // the application object is torn down.
    connect(this, &LoadUsbDevice::searchUsbDeviceSignal, this, &LoadUsbDevice::searchUsbDeviceSlot);
    qAddPostRoutine(&LoadUsbDevice::endStatusPolling);
}

void LoadUsbDevice::endStatusPolling()
{
    LoadUsbDevice *usb = getInstance();
    usb->setExitFlag();
    // Waits at most one second, so shutdown does not hang on a loop still inside a status read.
    usb->m_statusThread->wait(kStopWaitMs);
}

LoadUsbDevice::~LoadUsbDevice()
{
    setExitFlag();
    // Unlike endStatusPolling, this waits without a time limit for the loop to end.
    m_statusThread->wait();
}

void *LoadUsbDevice::loadUsbInterface()
{
    // Binding once: a second bind would register the callback twice, leak the
    // first interface and leave the status thread reading a pointer in flux.
    if (m_module)
        return m_module;
    {
        QMutexLocker lock(&m_deviceMutex);
        // The table is emptied before binding, so no device from earlier stays listed if the
        // library fails to load.
        m_devices.clear();
    }
    std::string error;
    void *module = platform::DynamicLibrary::openHandle(platform::ProcessInfo::executableDir() + kLibraryName, &error);
    if (!module) {
        LOG_ERROR("%s", error.c_str());
        return nullptr;
    }
    m_module = module;
    auto getInterface = reinterpret_cast<GetUsbDeviceInterfaceFunction>(
        platform::DynamicLibrary::findSymbol(module, "GetUSBDeviceInterface"));
    // Without the interface symbol, the handle is still kept and returned, but m_pInterface stays
    // null and every operation answers as unbound.
    if (!getInterface)
        return module;
    UsbDeviceInterface *iface = nullptr;
    getInterface(&iface);
    m_pInterface = iface;
    if (iface) {
        iface->setDeviceChangeCallback(&LoadUsbDevice::onDeviceChange);
        enumerateDevices();
    }
    return module;
}

void LoadUsbDevice::onDeviceChange()
{
    emit getInstance()->searchUsbDeviceSignal();
}

void LoadUsbDevice::setExitFlag()
{
    m_stop = true;
}

void LoadUsbDevice::freeUsbDevice(void *module)
{
    // The status loop is stopped and waited for before the interface is released, so the loop is
    // not inside a read when the interface goes away. The pointer is cleared only when the release
    // returns 0.
    setExitFlag();
    QThread::msleep(20);
    m_statusThread->wait();
    if (!module) {
        LOG_ERROR("%s", "");
        return;
    }
    UsbDeviceInterface *iface = m_pInterface.load();
    if (!iface)
        return;
    auto release = reinterpret_cast<ReleaseUsbDeviceInterfaceFunction>(
        platform::DynamicLibrary::findSymbol(module, "ReleaseUSBDeviceInterface"));
    if (release && release(iface) == 0)
        m_pInterface = nullptr;
}

void LoadUsbDevice::searchUsbDeviceSlot()
{
    enumerateDevices();
    emit printerCountChangedSignal();
}

// Appends a growing counter until the name is free, adding each digit to the previous try: with
// Printer and Printer0 taken, it tries Printer0 and then Printer01. Callers hold m_deviceMutex.
QString LoadUsbDevice::uniqueName(const QString &description) const
{
    QString name = description;
    for (int counter = 0; m_devices.contains(name); ++counter)
        name += QString::number(counter);
    return name;
}

// Writes this model's starting settings only when reading the stored ones fails (non-zero); a
// readable entry is left untouched.
void LoadUsbDevice::storeModelDefaults(const QString &devicePath) const
{
    PrinterPropertyInfo info;
    info.speed = 1;
    InstructionProperty property;
    if (property.readProperty(devicePath, &info) == 0)
        return;
    info.devicePath = devicePath;
    info.dpi = 1;
    info.printerDpi = 12;
    property.writeProperty(&info);
}

void LoadUsbDevice::enumerateDevices()
{
    UsbDeviceInterface *iface = m_pInterface.load();
    if (!iface)
        return;
    // The library's linked list is walked and copied into the table, then handed back with
    // freeDevices; no node is used after that call.
    UsbDeviceNode *head = nullptr;
    iface->enumDevices(&head);
    {
        QMutexLocker lock(&m_deviceMutex);
        m_devices.clear();
    }
    for (UsbDeviceNode *node = head; node; node = node->next) {
        UsbDeviceInfo info;
        info.devicePath = node->devicePath ? QString::fromLocal8Bit(node->devicePath) : QString();
        QString description = node->description ? QString::fromLocal8Bit(node->description) : QString();
        // Line breaks are stripped, and an empty description becomes the translated default, so
        // every device gets a non-empty key.
        description.remove('\n');
        if (description.isEmpty())
            description = tr("Default Device");
        info.vendorId = node->vendorId;
        info.productId = node->productId;
        info.flag = node->flag != 0;
        if (info.vendorId == kSlowVendorId && info.productId == kSlowProductId)
            storeModelDefaults(info.devicePath);
        QMutexLocker lock(&m_deviceMutex);
        // The name is made unique under the same lock as the insert, so two devices with one
        // description get distinct keys.
        info.displayName = uniqueName(description);
        m_devices.insert(info.displayName, info);
    }
    iface->freeDevices(head);
    // Each enumeration schedules a polling start one second later, on this object's thread.
    QTimer::singleShot(1000, this, [this] { startStatusPolling(); });
}

QStringList LoadUsbDevice::getDeviceNames() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_devices.keys();
}

UsbDeviceInfo LoadUsbDevice::getDeviceInfo(const QString &name) const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_devices.value(name);
}

QString LoadUsbDevice::getDevicePath(const QString &name) const
{
    return getDeviceInfo(name).devicePath;
}

int LoadUsbDevice::getVendorId(const QString &name) const
{
    return getDeviceInfo(name).vendorId;
}

int LoadUsbDevice::getProductId(const QString &name) const
{
    return getDeviceInfo(name).productId;
}

bool LoadUsbDevice::isUsbPrinter(const QString &name) const
{
    return getDeviceInfo(name).flag;
}

QString LoadUsbDevice::getFirstDevicePath() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_devices.isEmpty() ? QString() : m_devices.first().devicePath;
}

QString LoadUsbDevice::getDefaultDevicePath() const
{
    QMutexLocker lock(&m_deviceMutex);
    // Returns the first entry flagged as a printer, or empty when none is flagged.
    for (const UsbDeviceInfo &info : m_devices)
        if (info.flag)
            return info.devicePath;
    return QString();
}

void LoadUsbDevice::currentPrinterChanged(const QString &name)
{
    if (name.isEmpty()) {
        LOG_ERROR("printerName.isEmpty()");
        return;
    }
    // Clears the stored status first, and while the context reports printing nothing else happens.
    // Otherwise the named device's path, or failing that the default printer's path, decides
    // between restarting polling and clearing the RFID.
    if (IApplicationContext *context = board()) {
        context->setInt32("printerStatus", 0);
        m_status = 0;
        if (boardPrinting(context)) {
            LOG_TRACE("Printing.");
            return;
        }
    }
    QString path = getDevicePath(name);
    if (path.isEmpty())
        path = getDefaultDevicePath();
    if (!path.isEmpty()) {
        if (UsbDeviceInterface *iface = m_pInterface.load())
            iface->notifyPrinterChanged();
        startStatusPolling();
        return;
    }
    if (IApplicationContext *context = board())
        context->setString("RFID", "");
    emit printerStatusChangedSignal();
}

void LoadUsbDevice::startStatusPolling()
{
    if (!m_statusThread)
        return;
    // Polling runs only for a USB printer in the table or for a name the printer manager treats as
    // a command printer. Any other selection stops the loop and clears the status and the RFID.
    const QString name = PrinterManager::getInstance()->getCurrentPrinterName();
    if (isUsbPrinter(name) || PrinterManager::isCommandPrinterName(name)) {
        // A loop told to stop ends at its next cycle; it must not miss this start.
        if (m_stop && m_statusThread->isRunning())
            m_statusThread->wait(kStopWaitMs);
        m_stop = false;
        if (!m_statusThread->isRunning())
            m_statusThread->start(QThread::LowPriority);
    } else {
        m_stop = true;
        m_status = 0; // no USB printer is watched: no fault holds a sender
        if (IApplicationContext *context = board())
            context->setString("RFID", "");
    }
    emit printerStatusChangedSignal();
}

void LoadUsbDevice::refreshPrinterStatus()
{
    getInstance()->pollStatus();
}

void LoadUsbDevice::pollStatus()
{
    std::vector<char> buffer(kStatusTextSize);
    // Between the printer's answers the same reading comes back each cycle:
    // its RFID is taken (and a bad one logged) once.
    QString lastText;
    QString rfid;
    emit printerStatusChangedSignal();
    // Each cycle re-reads the current printer, so selecting a printer of another kind ends the
    // loop; a printer with no device path keeps cycling every 2 ms.
    while (!m_stop) {
        QThread::msleep(2);
        const QString name = PrinterManager::getInstance()->getCurrentPrinterName();
        if (!isUsbPrinter(name) && !PrinterManager::isCommandPrinterName(name))
            break;
        QString path = getDevicePath(name);
        if (path.isEmpty())
            path = getFirstDevicePath();
        if (path.isEmpty())
            continue;
        IApplicationContext *context = board();
        std::int32_t oldStatus = 0;
        const QString oldRfid = context ? QString::fromLocal8Bit(context->getString("RFID")) : QString();
        if (context)
            context->getInt32("printerStatus", &oldStatus);
        // Zeroed so that a short answer leaves no text behind from the previous read.
        std::fill(buffer.begin(), buffer.end(), '\0');
        unsigned char status = 0;
        char *textBuffer = buffer.data();
        if (UsbDeviceInterface *iface = m_pInterface.load())
            iface->readStatus(path.toLocal8Bit().constData(), &status, &textBuffer, kStatusTextSize);
        const QString text = QString::fromLocal8Bit(buffer.data());
        if (text != lastText) {
            lastText = text;
            rfid = splitRfidString(text);
        }
        // Compared with the context's stored value rather than the last read, so a change made
        // elsewhere, such as currentPrinterChanged zeroing it, is published again.
        if (status != oldStatus)
            publishStatus(static_cast<unsigned char>(oldStatus), status);
        // The RFID is written only when the reading has one that differs from the stored value; an
        // empty reading never clears it here.
        if (!rfid.isEmpty() && rfid != oldRfid) {
            if (context)
                context->setString("RFID", rfid.toLocal8Bit().constData());
            emit printerStatusChangedSignal();
        }
    }
}

void LoadUsbDevice::publishStatus(unsigned char oldStatus, unsigned char status)
{
    // The status is stored for senders before the job event is set, so a sender woken in
    // waitWhileFaulted reads the new value. A status with the kCoverOpen bit clears the stored
    // RFID.
    m_status = status;
    signalJobEvent();
    LOG_TRACE("oldStatus = %d, status = %d", oldStatus, status);
    if (IApplicationContext *context = board()) {
        LOG_TRACE("==================== printerStatus = %d", status);
        context->setInt32("printerStatus", status);
        if (status & kCoverOpen)
            context->setString("RFID", "");
    }
    emit printerStatusChangedSignal();
}

// Worked cases: a 40-character text gives characters 13 to 28; a 20-character text gives 7
// characters, returned but logged as short; 13 or fewer gives empty.
QString LoadUsbDevice::splitRfidString(const QString &text)
{
    if (text.size() <= kRfidPrefix) {
        if (!text.isEmpty())
            LOG_ERROR("Error rfid value.");
        return QString();
    }
    const QString rfid = text.mid(kRfidPrefix, kRfidLength);
    if (rfid.size() < kRfidProductCode)
        LOG_ERROR("Error rfid product code. rfid = %s", qUtf8Printable(rfid));
    return rfid;
}

// The path is used only for the empty check. The value is the context's printerStatus cut to one
// byte, or 0 when the key is missing.
unsigned char LoadUsbDevice::getOstrelprinterStatus(const QString &devicePath) const
{
    if (devicePath.isEmpty()) {
        LOG_TRACE("devicePath.isEmpty()");
        return 0;
    }
    IApplicationContext *context = board();
    if (!context)
        return 0;
    std::int32_t stored = 0;
    const unsigned char status = context->getInt32("printerStatus", &stored) ? static_cast<unsigned char>(stored) : 0;
    LOG_TRACE("printStatus = %d, status = %d", stored, status);
    return status;
}

std::shared_ptr<platform::AutoResetEvent> LoadUsbDevice::jobEvent() const
{
    // Returned by copy under the lock, so a caller keeps the event alive even if cancelPrintJob
    // drops the member meanwhile.
    QMutexLocker lock(&m_eventMutex);
    return m_jobEvent;
}

void LoadUsbDevice::signalJobEvent()
{
    if (const auto event = jobEvent())
        event->set();
}

// Opens the device, then creates the job event only when none exists, so a second begin keeps the
// event that senders may be waiting on.
void LoadUsbDevice::beginPrintJob(const QString &name)
{
    if (UsbDeviceInterface *iface = m_pInterface.load())
        iface->openDevice(getDevicePath(name).toLocal8Bit().constData());
    QMutexLocker lock(&m_eventMutex);
    if (!m_jobEvent)
        m_jobEvent = std::make_shared<platform::AutoResetEvent>();
}

void LoadUsbDevice::endPrintJob(const QString &name)
{
    if (UsbDeviceInterface *iface = m_pInterface.load())
        iface->closeDevice(getDevicePath(name).toLocal8Bit().constData());
    cancelPrintJob();
}

void LoadUsbDevice::cancelPrintJob()
{
    // Swapping under the lock leaves the member null before the cancel, so a woken sender's
    // jobEvent() check finds no job.
    std::shared_ptr<platform::AutoResetEvent> event;
    {
        QMutexLocker lock(&m_eventMutex);
        event.swap(m_jobEvent);
    }
    // A sender waiting on it wakes, finds the handle gone and gives up.
    if (event)
        event->cancel();
}

bool LoadUsbDevice::beginOutputFile(const QString &path, int toFile)
{
    // When unbound, toFile 0 counts as success and any other value as failure.
    UsbDeviceInterface *iface = m_pInterface.load();
    if (!iface)
        return !toFile;
    iface->beginCapture(path.toLocal8Bit().constData(), toFile);
    if (!toFile)
        return true;
    // A capture that did not open refuses every write, an empty one too.
    static const char nothing = 0;
    return iface->writeData(&nothing, 0) == 0;
}

void LoadUsbDevice::endOutputFile(const QString &path, int flag)
{
    if (UsbDeviceInterface *iface = m_pInterface.load())
        iface->endCapture(path.toLocal8Bit().constData(), flag);
}

int LoadUsbDevice::record(int result)
{
    if (result < 0)
        m_sendFailed = true;
    return result;
}

int LoadUsbDevice::sendPrintData(PrinterCmdData *data)
{
    UsbDeviceInterface *iface = m_pInterface.load();
    if (!iface) {
        LOG_ERROR("NULL == m_pInterface");
        return record(-1);
    }
    if (!data || data->length <= 0 || !data->bytes)
        return 0;
    // Only a negative library result sets the failure flag; a short count is returned as it is.
    return record(iface->writeData(data->bytes, data->length));
}

int LoadUsbDevice::sendBitmapFile(const QString &path, float x, float y)
{
    UsbDeviceInterface *iface = m_pInterface.load();
    if (!iface)
        return record(-1);
    return record(iface->sendBitmapFile(path.toLocal8Bit().constData(), x, y, 1, 0));
}

void LoadUsbDevice::sendPaperSetupCmd(QObject *paperItem, const QString &name)
{
    m_sendFailed = false;
    CommandSystem::getInstance()->setDevicePath(getDevicePath(name));
    sendPrintData(CommandSystem::getInstance()->getPaperSetupCmd(paperItem));
}

void LoadUsbDevice::sendClearCmd()
{
    sendPrintData(CommandSystem::getInstance()->getClearCmd());
}

void LoadUsbDevice::printLabels(int count)
{
    // The count goes to the library unclamped. When unbound, nothing is sent and no failure is
    // recorded.
    if (UsbDeviceInterface *iface = m_pInterface.load())
        record(iface->printBuffer(1, count));
}

// Returns true at once when the status has no fault bits. Otherwise each set of the job event
// rechecks the state: no event, a cancel, or the context no longer printing gives false, and a
// status of 0 resends the job header and a clear, then gives true. A status with only non-fault
// bits left ends the loop with true and no resend.
bool LoadUsbDevice::waitWhileFaulted(QObject *paperItem)
{
    while (m_status & kFaultMask) {
        const std::shared_ptr<platform::AutoResetEvent> event = jobEvent();
        if (!event) {
            LOG_TRACE("%s", ""); // no job holds an event to wait on
            return false;
        }
        if (event->wait() != platform::AutoResetEvent::Signalled || !jobEvent())
            return false; // cancelled
        IApplicationContext *context = board();
        if (context && !boardPrinting(context)) {
            LOG_TRACE("No print.");
            return false;
        }
        if (m_status == 0) {
            // Back from the fault: the printer needs the job header again.
            sendPrintData(CommandSystem::getInstance()->getPaperSetupCmd(paperItem));
            sendClearCmd();
            return true;
        }
    }
    return true;
}

void LoadUsbDevice::sendPrintImageData(QObject *paperItem, int column, int rowIndex, int dotsPerMm,
                                       bool wholeLabel)
{
    if (!paperItem) {
        LOG_ERROR("nullptr == paperItem");
        return;
    }
    // Each label first waits out a fault; wholeLabel then sends one picture of the whole paper,
    // and otherwise each child item is sent separately.
    if (!waitWhileFaulted(paperItem))
        return;
    if (wholeLabel) {
        sendPaperImageData(paperItem, column, dotsPerMm);
        return;
    }
    if (auto *paper = dynamic_cast<QGraphicsItem *>(paperItem))
        sendItemsPrintData(paper->childItems(), column, rowIndex, dotsPerMm);
}

void LoadUsbDevice::sendPaperImageData(QObject *paperItem, int column, int dotsPerMm)
{
    CommandSystem *commands = CommandSystem::getInstance();
    if (PrinterCmdData *download = commands->getDownloadPaperImageCmd(paperItem, dotsPerMm))
        sendPrintData(download);
    if (PrinterCmdData *place = commands->getPrintPaperImageCmd(paperItem, column, dotsPerMm))
        sendPrintData(place);
}

void LoadUsbDevice::sendPaperPicture(QObject *paperItem, const QImage &picture, int column, int dotsPerMm)
{
    if (!paperItem) {
        LOG_ERROR("nullptr == paperItem");
        return;
    }
    // Same fault wait as sendPrintImageData; the ready-made picture is then downloaded in place of
    // the rendered paper, before the placement command.
    if (!waitWhileFaulted(paperItem))
        return;
    CommandSystem *commands = CommandSystem::getInstance();
    if (PrinterCmdData *download = commands->getDownloadPaperPictureCmd(picture))
        sendPrintData(download);
    if (PrinterCmdData *place = commands->getPrintPaperImageCmd(paperItem, column, dotsPerMm))
        sendPrintData(place);
}

void LoadUsbDevice::sendItemsPrintData(const QList<QGraphicsItem *> &items, int column, int rowIndex, int dotsPerMm)
{
    if (!m_pInterface.load())
        return;
    CommandSystem *commands = CommandSystem::getInstance();
    // On the first label every item is downloaded, and a varying item is downloaded again by the
    // second test; on later labels only varying items are downloaded. Every item is placed on
    // every label, under a file name taken from its list position.
    for (int i = 0; i < items.size(); ++i) {
        auto *item = dynamic_cast<QGraphicsObject *>(items[i]);
        const QString name = QString("item%1.bmp").arg(i);
        if (rowIndex == 0)
            sendPrintData(commands->getGraphicsDownloadCmd(item, name, dotsPerMm));
        if (changesPerLabel(items[i]))
            sendPrintData(commands->getGraphicsDownloadCmd(item, name, dotsPerMm));
        sendPrintData(commands->getGraphicsPrintCmd(item, name, column, dotsPerMm));
    }
}

bool LoadUsbDevice::traverseItemDatasource(QGraphicsItem *group)
{
    if (!group) {
        LOG_ERROR("NULL == graphicsItem");
        return false;
    }
    return groupChangesPerLabel(group);
}

bool LoadUsbDevice::changesPerLabel(const QGraphicsItem *item)
{
    const int type = itemTypeOf(item);
    // An item varies when it has changing segments itself, is a table, or is a group with a
    // varying child at any depth; for example, a group holding a group holding a variable text
    // varies.
    return hasVariableSegments(item) || type == TableItem || (type == GroupItem && groupChangesPerLabel(item));
}
