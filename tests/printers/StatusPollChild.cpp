// Chooses a USB printer, so the status poll runs, and lets the application
// object go without stopping the poll, as a window closed at any moment does:
//   printers_poll_child
// Prints how many status poll threads still run after the application object,
// and exits 0 only when none does: one left running reads the value board and
// the port library while exit() tears them down.
#include "ThreadCount.h"
#include "UsbFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    {
        QApplication app(argc, argv);
        // Kept past the application object, as the program's USB layer is.
        auto *usb = new UsbFixture;
        auto *printer = new FakeUsbPrinter(usb->sysfs().addDevice(0, 0x0483, 1, "HX-T1"), FakeUsbPrinter::Pty);
        printer->setStatus(0x10);
        UsbFixture::rescan();
        UsbFixture::choose("HX-T1(USB)");
        const QDeadlineTimer deadline(10000);
        while (LoadUsbDevice::getInstance()->statusByte() != 0x10 && !deadline.hasExpired())
            app.processEvents(QEventLoop::AllEvents, 20);
        if (LoadUsbDevice::getInstance()->statusByte() != 0x10 || threadsNamed("UsbStatusThread") != 1) {
            std::fprintf(stderr, "the status poll did not start\n");
            return 2;
        }
    }
    const int left = threadsNamedAfterSettling("UsbStatusThread");
    std::printf("status poll threads after the application: %d\n", left);
    std::fflush(stdout);
    return left == 0 ? 0 : 1;
}
