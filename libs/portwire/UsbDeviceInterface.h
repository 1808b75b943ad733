#pragma once

// The contract between the program and libPortWire.so, the USB printer-port
// library it loads at run time. Plain C++: no Qt on either side.

// One entry of the device list that enumDevices hands out; the library owns
// the nodes and frees them in freeDevices.
struct UsbDeviceNode
{
    int reserved[2];
    char *devicePath;  // may be null
    char *description; // may be null
    int vendorId;
    int productId;
    unsigned char flag; // set for printer-class interfaces
    UsbDeviceNode *next;
};

using UsbDeviceChangeCallback = void (*)();

class UsbDeviceInterface
{
public:
    // Sets *head to a new list, or to null when no device is connected.
    virtual void enumDevices(UsbDeviceNode **head) = 0;
    // 0 when `text` (at least kPortNameSize bytes) now holds the port of the
    // first device with these ids.
    virtual int getPortName(int vendorId, int productId, char *text) = 0;
    virtual void freeDevices(UsbDeviceNode *head) = 0;
    // Opens the job on the device: later writes go to it.
    virtual void openDevice(const char *devicePath) = 0;
    virtual void closeDevice(const char *devicePath) = 0;
    virtual void notifyPrinterChanged() = 0;
    // Called on the library's own thread whenever a device arrives or leaves.
    virtual void setDeviceChangeCallback(UsbDeviceChangeCallback onDeviceChange) = 0;
    // All bytes reach the device of the open job, or the answer is -1.
    virtual int writeData(const char *bytes, int length) = 0;
    // Prints the printer's image buffer: "PRINT first,count".
    virtual int printBuffer(int first, int count) = 0;
    // One BITMAP command from a picture file, placed at (x, y) dots.
    virtual int sendBitmapFile(const char *bitmapPath, float x, float y, int mode, int reserved) = 0;
    // While toFile is non-zero the job's bytes go to outputPath instead; when
    // that file cannot be opened every write fails until endCapture.
    virtual void beginCapture(const char *outputPath, int toFile) = 0;
    virtual void endCapture(const char *outputPath, int reserved) = 0;
    // The status byte and the NUL-terminated status text (RFID readings) of
    // the device, into *textBuffer of `size` bytes.
    virtual void readStatus(const char *devicePath, unsigned char *status, char **textBuffer, int size) = 0;

    static constexpr int kPortNameSize = 520;

protected:
    ~UsbDeviceInterface() = default;
};

extern "C" {
using GetUsbDeviceInterfaceFunction = void (*)(UsbDeviceInterface **out);
using ReleaseUsbDeviceInterfaceFunction = int (*)(UsbDeviceInterface *iface);
}
