/*
 * Binds the Bluetooth service from libBlueBridge.so on first use and wraps it for the rest of the
 * program: the chosen device's name and 64-bit address, connects, disconnects, link checks, and
 * the command builder's bytes written over the link. A mutex and an atomic flag make the load a
 * one-time attempt. Every operation fetches the service through getInterface and answers -1, false
 * or nothing when it is null. Send results pass through record, which latches a failure flag until
 * a paper setup command or a connect at once clears it. The library's static callbacks look up the
 * singleton and re-emit scan and connection reports as signals.
 */
#include "LoadBluetoothDevice.h"

#include "CommandSystem.h"
#include "DynamicLibrary.h"
#include "IBluetoothService.h"
#include "Log.h"
#include "LoadUsbDevice.h"
#include "PrinterCmdData.h"
#include "ProcessInfo.h"

#include <QGraphicsObject>

#include <algorithm>

namespace {

const char kLibraryName[] = "libBlueBridge.so";

using GetServiceFunction = int (*)(IBluetoothService **);

// Packs the two 32-bit halves into one 64-bit address with the high half on top: low 5 with high 1
// gives 4294967301.
quint64 joinAddress(quint32 low, quint32 high)
{
    return (quint64(high) << 32) | low;
}

} // namespace

// Double-checked creation: the atomic load skips the mutex once the instance exists, and the
// second check under the lock stops two first callers from each creating one.
LoadBluetoothDevice *LoadBluetoothDevice::getInstance()
{
    static QMutex mutex;
    static std::atomic<LoadBluetoothDevice *> instance{nullptr};
    if (!instance.load()) {
        QMutexLocker lock(&mutex);
        if (!instance.load())
            instance = new LoadBluetoothDevice;
    }
    return instance.load();
}

// The flag test outside the lock is only a shortcut; bindLibrary tests it again under its mutex,
// so concurrent first callers bind once.
IBluetoothService *LoadBluetoothDevice::getInterface()
{
    if (!m_bindTried.load())
        bindLibrary();
    return m_pInterface.load();
}

// Once per process, from the program's folder only; a library without the
// service leaves the layer unbound.
void LoadBluetoothDevice::bindLibrary()
{
    QMutexLocker lock(&m_bindMutex);
    if (m_bindTried.load())
        return;
    // The flag is set before any step that can fail, so a missing library, symbol or service is
    // not retried on later calls.
    m_bindTried = true;
    std::string error;
    void *module =
        platform::DynamicLibrary::openHandle(platform::ProcessInfo::executableDir() + kLibraryName, &error);
    if (!module) {
        LOG_ERROR("%s", error.c_str());
        return;
    }
    // The handle is kept even when the service lookup below fails.
    m_module = module;
    auto getService =
        reinterpret_cast<GetServiceFunction>(platform::DynamicLibrary::findSymbol(module, "getBluetoothService"));
    if (!getService) {
        LOG_ERROR("NULL == getBluetoothService");
        return;
    }
    IBluetoothService *service = nullptr;
    if (getService(&service) != 0 || !service) {
        LOG_ERROR("NULL == m_pInterface");
        return;
    }
    // Callbacks are registered before the service is published through m_pInterface, so any caller
    // that sees the service sees it wired to this layer's report handlers.
    service->setDiscoverCallback(&LoadBluetoothDevice::onDiscoveryReport);
    service->setConnectStateCallback(&LoadBluetoothDevice::onConnectStatus);
    m_pInterface = service;
}

// Marks binding as tried, so getInterface never loads the library after this, even when service is
// null.
void LoadBluetoothDevice::setInterface(IBluetoothService *service)
{
    QMutexLocker lock(&m_bindMutex);
    m_bindTried = true;
    if (service) {
        service->setDiscoverCallback(&LoadBluetoothDevice::onDiscoveryReport);
        service->setConnectStateCallback(&LoadBluetoothDevice::onConnectStatus);
    }
    m_pInterface = service;
}

// Name and address are set together in one locked step.
void LoadBluetoothDevice::setDevice(const QString &name, quint32 addressLow, quint32 addressHigh)
{
    QMutexLocker lock(&m_deviceMutex);
    m_deviceName = name;
    m_address = joinAddress(addressLow, addressHigh);
}

QString LoadBluetoothDevice::getDeviceName() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_deviceName;
}

void LoadBluetoothDevice::setDeviceName(const QString &name)
{
    QMutexLocker lock(&m_deviceMutex);
    m_deviceName = name;
}

quint64 LoadBluetoothDevice::getAddress() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_address;
}

void LoadBluetoothDevice::setDeviceAddress(quint64 address)
{
    QMutexLocker lock(&m_deviceMutex);
    m_address = address;
}

bool LoadBluetoothDevice::isConnected() const
{
    return m_connected.load();
}

void LoadBluetoothDevice::setConnected(bool connected)
{
    m_connected = connected;
}

// Passes the library's answer through unchanged; the -1 made here means only that the layer is
// unbound.
int LoadBluetoothDevice::scanNearBluetooth()
{
    IBluetoothService *service = getInterface();
    return service ? service->scanNearBluetooth() : -1;
}

// Counts local radios through the library: zero radios and an unbound library both give false.
bool LoadBluetoothDevice::hasAdapter()
{
    IBluetoothService *service = getInterface();
    return service && service->enumerateLocalRadios() > 0;
}

int LoadBluetoothDevice::connectDevice(quint32 addressLow, quint32 addressHigh, int mode)
{
    // Cleared first so that hasSendFailed reflects only this attempt's connect outcome.
    m_connectFailed = false;
    // A connect at once opens a print job: what failed before is history.
    if (mode != 0)
        m_sendFailed = false;
    IBluetoothService *service = getInterface();
    if (!service) {
        m_connectFailed = true;
        return -1;
    }
    // The address is stored before the library call, so getAddress names the target while a
    // background connect (mode 0) is still pending and even when the call fails.
    setDeviceAddress(joinAddress(addressLow, addressHigh));
    // The mode is narrowed to a bool: 0 passes false, while 2 or -1 pass true.
    const int result = service->connectBluetooth(addressLow, addressHigh, mode != 0);
    if (result != 0)
        m_connectFailed = true;
    return result;
}

int LoadBluetoothDevice::disconnectByAddress(quint32 addressLow, quint32 addressHigh)
{
    IBluetoothService *service = getInterface();
    return service ? service->disconnectBluetooth(addressLow, addressHigh) : -1;
}

// The library answers whether the link is down; the question here is whether
// it is up.
bool LoadBluetoothDevice::checkConnection(quint32 addressLow, quint32 addressHigh)
{
    // Both halves zero gives false without asking the library.
    if (addressLow == 0 && addressHigh == 0)
        return false;
    IBluetoothService *service = getInterface();
    return service && !service->isDisconnected(addressLow, addressHigh);
}

// compare_exchange_strong swaps false to true in one step: the first caller gets true, and any
// later caller before endPrintJob gets false.
bool LoadBluetoothDevice::beginPrintJob()
{
    bool idle = false;
    return m_jobBusy.compare_exchange_strong(idle, true);
}

void LoadBluetoothDevice::endPrintJob()
{
    m_jobBusy = false;
}

// Both output-file calls do nothing here; their arguments are ignored.
void LoadBluetoothDevice::beginOutputFile(const QString &, int)
{
}

void LoadBluetoothDevice::endOutputFile(const QString &, int)
{
}

// Latches m_sendFailed on any negative result and hands the result back unchanged; zero and
// positive counts leave the flag as it was.
int LoadBluetoothDevice::record(int result)
{
    if (result < 0)
        m_sendFailed = true;
    return result;
}

int LoadBluetoothDevice::sendPrintData(PrinterCmdData *data)
{
    IBluetoothService *service = getInterface();
    if (!service) {
        LOG_ERROR("NULL == m_pInterface");
        return record(-1);
    }
    // Missing or empty data returns 0 without touching the failure flag.
    if (!data || data->length <= 0 || !data->bytes)
        return 0;
    const int sent = service->sendData(data->bytes, data->length);
    // A short write loses part of a command: the label would come out wrong.
    return record(sent == data->length ? sent : -1);
}

int LoadBluetoothDevice::sendBitmapFile(const QString &path, float x, float y)
{
    IBluetoothService *service = getInterface();
    if (!service) {
        LOG_ERROR("NULL == m_pInterface");
        return record(-1);
    }
    // The path goes to the library in the local 8-bit encoding.
    return record(service->printImageFile(path.toLocal8Bit().constData(), x, y, 1));
}

void LoadBluetoothDevice::sendPaperSetupCmd(QObject *paperItem, const QString &devicePath)
{
    // The setup command starts a job, so failures from earlier jobs are cleared before it is sent;
    // the command builder gets the device path before it builds the command.
    m_sendFailed = false;
    CommandSystem *commands = CommandSystem::getInstance();
    commands->setDevicePath(devicePath);
    sendPrintData(commands->getPaperSetupCmd(paperItem));
}

void LoadBluetoothDevice::sendClearCmd()
{
    sendPrintData(CommandSystem::getInstance()->getClearCmd());
}

void LoadBluetoothDevice::printLabels(int count)
{
    // Negative counts are clamped to 0 before the unsigned conversion, so -3 asks for 0 labels
    // instead of a huge count.
    sendPrintData(CommandSystem::getInstance()->getPrintCmd(1, unsigned(qMax(count, 0))));
}

void LoadBluetoothDevice::sendPaperImageData(QObject *paperItem, int column, int dotsPerMm)
{
    CommandSystem *commands = CommandSystem::getInstance();
    // Either command may come back null; each is sent only when built, with the download before
    // the placement.
    if (PrinterCmdData *download = commands->getDownloadPaperImageCmd(paperItem, dotsPerMm))
        sendPrintData(download);
    if (PrinterCmdData *place = commands->getPrintPaperImageCmd(paperItem, column, dotsPerMm))
        sendPrintData(place);
}

void LoadBluetoothDevice::sendPrintImageData(QObject *paperItem, int column, int rowIndex, int dotsPerMm, bool)
{
    // dynamic_cast yields null for a null pointer or for a paper object that is not a graphics
    // item; both cases log and send nothing.
    auto *paper = dynamic_cast<QGraphicsItem *>(paperItem);
    if (!paper) {
        LOG_ERROR("nullptr == paperItem");
        return;
    }
    sendItemsPrintData(paper->childItems(), column, rowIndex, dotsPerMm);
}

// The first label downloads every item's picture; later labels only those
// whose content changes, and every label places every item.
void LoadBluetoothDevice::sendItemsPrintData(const QList<QGraphicsItem *> &items, int column, int rowIndex,
                                             int dotsPerMm)
{
    // When unbound, the whole label is recorded as one failure and no item is attempted.
    if (!getInterface()) {
        LOG_ERROR("NULL == m_pInterface");
        record(-1);
        return;
    }
    CommandSystem *commands = CommandSystem::getInstance();
    for (int i = 0; i < items.size(); ++i) {
        auto *item = dynamic_cast<QGraphicsObject *>(items[i]);
        // Names follow list position, so the third child is item2.bmp on every label, and a later
        // label's placement refers to the file the first label downloaded.
        const QString name = QString("item%1.bmp").arg(i);
        if (rowIndex == 0 || LoadUsbDevice::changesPerLabel(items[i]))
            sendPrintData(commands->getGraphicsDownloadCmd(item, name, dotsPerMm));
        sendPrintData(commands->getGraphicsPrintCmd(item, name, column, dotsPerMm));
    }
}

// Uses the USB layer's per-label rule on each direct child; an empty group gives false.
bool LoadBluetoothDevice::traverseItemDatasource(QGraphicsItem *group)
{
    if (!group) {
        LOG_ERROR("NULL == graphicsItem");
        return false;
    }
    const QList<QGraphicsItem *> children = group->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](const QGraphicsItem *child) { return LoadUsbDevice::changesPerLabel(child); });
}

// Runs on the library's thread, and the signals are emitted there. Kind 0 ends a scan, and kind 1
// with a name adds a device; any other kind, or kind 1 without a name, is dropped.
void LoadBluetoothDevice::onDiscoveryReport(const char *name, unsigned addressLow, unsigned addressHigh, int kind)
{
    LoadBluetoothDevice *layer = getInstance();
    if (kind == 0)
        emit layer->scanFinishSignal();
    else if (kind == 1 && name)
        emit layer->addBluetoothNameSignal(QString::fromUtf8(name), joinAddress(addressLow, addressHigh));
}

void LoadBluetoothDevice::onConnectStatus(unsigned addressLow, unsigned addressHigh, int status)
{
    // The status value is passed on unchanged with the joined address.
    emit getInstance()->connectStatusSignal(joinAddress(addressLow, addressHigh), status);
}
