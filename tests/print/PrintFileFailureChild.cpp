// Prints a label to a .prn file in the given folder through the real USB
// layer, with a pty printer standing by, and reports as one JSON line what
// the user was told and what reached the printer. Run as a user that cannot
// write into the folder.
#include "AppContextLoader.h"
#include "FakeUsbPrinter.h"
#include "FakeUsbSysfs.h"
#include "LoadUsbDevice.h"
#include "MessageScript.h"
#include "PrintFailureNotice.h"
#include "PrintRender.h"
#include "TestLabelDocument.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/job.prn");
    QTemporaryDir root;
    FakeUsbSysfs sysfs(root.path());
    const QString node = sysfs.addDevice(0, 0x0483, 1, QStringLiteral("HX-T1"));
    FakeUsbPrinter printer(node, FakeUsbPrinter::Pty);
    AppContextLoader::instance()->load();
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    usb->loadUsbInterface();
    usb->enumerateDevices();

    MessageScript answers({1, 1});

    TestLabelDocument label(40, 30);
    label.addFilledRect(QRectF(2, 2, 20, 10));
    PrintRender *engine = PrintRender::getInstance();
    engine->initData(0, QStringLiteral("prn"), label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi,
                     QVariantMap());
    engine->setConnectionOverride(PrintRender::UsbConnection, QStringLiteral("HX-T1(USB)"));
    PrintFailureNotice::instance()->watch(engine, &PrintRender::printFailedSignal);
    QEventLoop wait;
    QObject::connect(PrintFailureNotice::instance(), &PrintFailureNotice::reported, &wait, &QEventLoop::quit);
    QObject::connect(engine, &PrintRender::printOverSignal, &wait, [&wait] { QTimer::singleShot(300, &wait, &QEventLoop::quit); });
    QTimer::singleShot(20000, &wait, &QEventLoop::quit);
    engine->renderPrint(target, 1);
    wait.exec();
    engine->stopPrinting();
    // What the printer would have had by now.
    printer.waitForBytes(1, 300);

    QJsonObject report;
    report["messages"] = QJsonArray::fromStringList(answers.texts());
    report["received"] = printer.data().size();
    report["fileExists"] = QFile::exists(target);
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    usb->setExitFlag();
    return 0;
}
