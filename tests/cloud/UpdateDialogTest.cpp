/*
 * Drives the Update dialog through its setters and slots and checks its child widgets by object
 * name. It covers how release notes are rendered, that a compulsory update hides its close button
 * and ignores a window-manager close, and that neither "Update Now" nor a finished download
 * fetches or runs anything. Every record comes from info(), with version 3.2.5, so label texts can
 * be compared literally. Tests that show the dialog need a real X display, and the download test
 * starts a local HTTPS server and asserts that it received no request.
 */
#include "InstallPatch.h"
#include "TestHttpsServer.h"
#include "TestRegistry.h"
#include "Update.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <X11/Xlib.h>

namespace {

// What a window manager sends for Alt+F4: WM_DELETE_WINDOW to the window.
bool sendWindowManagerClose(QWidget *window)
{
    // A second connection to the display named by DISPLAY, apart from Qt's own. Without a display
    // the helper returns false, so the caller's QVERIFY fails instead of crashing.
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window->winId());
    // An ICCCM close request is a 32-bit ClientMessage of type WM_PROTOCOLS that carries the
    // WM_DELETE_WINDOW atom in its first long; Qt turns it into a close event on the widget.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask and no propagation, the event goes to the client that created the window,
    // which is this test process. Zero means the event could not be sent.
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // Pushes the buffered request to the server before this connection is closed.
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

// Type 0 is the record that optionalUpdateCloses uses to get a closable dialog. The fixed version
// makes "(v3.2.5)" and the package tip predictable.
UpdateInfo info(const QString &detail, int type = 0,
                const QString &url = "https://127.0.0.1:9/setup%20new.deb")
{
    UpdateInfo record;
    record.version = "3.2.5";
    record.detail = detail;
    record.type = type;
    record.url = url;
    return record;
}

} // namespace

// The update prompt on a real X server: notes, a compulsory update, and that
// "Update Now" only points to the package manager.
class UpdateDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // "a\n\nb" is three lines, so it gives three divs and one of them is empty, which shows blank
    // lines are kept. The markup row gives a single div holding the escaped entity text.
    void notesAreEscapedLines_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("divs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty line kept") << "a\n\nb" << 3 << "a";
        QTest::newRow("markup as text") << "<img src=/dev/zero>" << 1 << "&lt;img src=/dev/zero&gt;";
    }

    void notesAreEscapedLines()
    {
        QFETCH(QString, notes);
        QFETCH(int, divs);
        QFETCH(QString, shown);
        Update dialog;
        dialog.setUpdateInfo(info(notes));
        auto *detail = dialog.findChild<QLabel *>("detail");
        QVERIFY(detail);
        // Each notes line becomes its own div with exactly this style string, so counting the
        // opening tag counts the lines.
        QCOMPARE(detail->text().count("<div style='line-height:28px'>"), divs);
        QVERIFY(detail->text().contains(shown));
        QVERIFY(!detail->text().contains("<img"));
        // Only the three-line row has an empty middle line, so it expects one empty div and the
        // markup row expects none.
        QCOMPARE(detail->text().count("<div style='line-height:28px'></div>"), divs == 3 ? 1 : 0);
        // Even one-line notes keep the notes area at least Update::MinimumNotesHeight tall.
        QVERIFY(dialog.findChild<QWidget *>("scrollAreaWidgetContents")->height() >=
                Update::MinimumNotesHeight);
        QCOMPARE(dialog.findChild<QLabel *>("verson")->text(), QString("(v3.2.5)"));
        // The version is the server's text too.
        QCOMPARE(dialog.findChild<QLabel *>("verson")->textFormat(), Qt::PlainText);
    }

    void compulsoryUpdateStays()
    {
        Update dialog;
        dialog.setUpdateInfo(info("notes", UpdateInfo::Compulsory));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.findChild<QPushButton *>("closeButton")->isHidden());
        // The 300 ms wait lets the event loop handle the close request. Still being visible
        // afterwards means the dialog refused the close event.
        QVERIFY(sendWindowManagerClose(&dialog));
        QTest::qWait(300);
        QVERIFY(dialog.isVisible());
        // The program itself may still close it.
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
    }

    void optionalUpdateCloses()
    {
        Update dialog;
        dialog.setUpdateInfo(info("notes"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *close = dialog.findChild<QPushButton *>("closeButton");
        QVERIFY(close->isVisible());
        // QTRY_VERIFY polls until the click's effect arrives, instead of checking once right after
        // mouseClick returns.
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!dialog.isVisible());
    }

    // The update URL points at a file the local server really serves. Clicking Update Now must
    // only show the package-manager tip: the server logs no request and no setup.deb appears in
    // Documents.
    void updateNowFetchesNothing()
    {
        QTemporaryDir folder;
        TestHttpsServer server;
        // Certificates are generated into the temporary folder, and the server serves that folder,
        // including the files/setup.deb written next.
        QVERIFY(TestHttpsServer::makeCertificates(folder.path()));
        QVERIFY(server.start(folder.path(), "server"));
        QDir(folder.path()).mkpath("files");
        QFile served(folder.filePath("files/setup.deb"));
        QVERIFY(served.open(QIODevice::WriteOnly));
        served.write("#!/bin/sh\n");
        served.close();
        Update dialog;
        dialog.setUpdateInfo(info("n", 0, QString::fromLatin1(server.url("/files/setup.deb"))));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.findChild<QPushButton *>("updateButton"), Qt::LeftButton);
        auto *tip = dialog.findChild<QLabel *>("packageTip");
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tip->text(),
                 QString("Version 3.2.5 is available. Update Tessra with your system's package manager."));
        // Gives a late request time to reach the server before requests() is read.
        QTest::qWait(300);
        QVERIFY(server.requests().isEmpty());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!QFile::exists(documents + "/setup.deb"));
        saveScreenshot(dialog, "update-prompt.png");
    }

    // The script would create the marker file if anything ran it. InstallPatch::fullInstall is
    // first checked to answer -1 for it. A finished download must then switch the stack to page 1,
    // emit no programclose within 200 ms and leave the marker absent.
    void finishedDownloadRunsNothing()
    {
        QTemporaryDir folder;
        const QString marker = folder.filePath("ran");
        const QString installer = folder.filePath("installer.sh");
        QFile file(installer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        InstallPatch patch;
        QCOMPARE(patch.fullInstall(installer), -1);
        Update dialog;
        QSignalSpy closed(&dialog, &Update::programclose);
        dialog.setUpdateInfo(info("n"));
        dialog.onDownloadFinished();
        QCOMPARE(dialog.findChild<QWidget *>("stackedWidget")->property("currentIndex").toInt(), 1);
        QTest::qWait(200);
        QVERIFY(closed.isEmpty());
        QVERIFY(!QFile::exists(marker));
    }

    // downloadError(5) moves the stack to page 1, and the fail button brings it back to page 0.
    void retryShowsTheInfoPage()
    {
        Update dialog;
        dialog.setUpdateInfo(info("n"));
        dialog.downloadError(5);
        QCOMPARE(dialog.findChild<QWidget *>("stackedWidget")->property("currentIndex").toInt(), 1);
        QTest::mouseClick(dialog.findChild<QPushButton *>("failButton"), Qt::LeftButton);
        QCOMPARE(dialog.findChild<QWidget *>("stackedWidget")->property("currentIndex").toInt(), 0);
    }

private:
    // Grabs the window's rectangle from the whole screen (window id 0) after a 200 ms pause for
    // painting, and saves the PNG into the artifact folder.
    static void saveScreenshot(QWidget &window, const QString &name)
    {
        QDir().mkpath(TESSRA_ARTIFACT_DIR);
        QTest::qWait(200);
        const QPixmap shot =
            window.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height());
        QVERIFY(shot.save(QString(TESSRA_ARTIFACT_DIR) + "/" + name));
    }
};

TESSRA_TEST(UpdateDialogTest)
#include "UpdateDialogTest.moc"
