/*
 * Runs the built Tessra program as a separate process against a throwaway folder tree and checks a
 * new user's first label from start to finish, using xdotool input and grabs of the primary
 * screen. init creates the temporary root and its subfolders. startProgram points the program's
 * folder, runtime, data, home and temp variables into that root, and cleanup deletes it, so each
 * run starts as a brand-new user. The single case goes through the options dialog, a new label,
 * two tools, saving, closing and quitting, then restarts and reopens the label from the recent
 * list. It compares the reopened paper with the designed one pixel by pixel, reads the barcode
 * back with zbarimg and deciphers the saved file with openssl.
 */
#include "TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// A new user's first label, as the user makes it: the real program under the
// X server in fresh folders, driven by the mouse and keyboard alone. Places
// are those of the 1280 x 1024 screen.
class RealDesignTest : public QObject
{
    Q_OBJECT

private:
    // Owns the per-case folder tree; every path() call resolves against it, so it is valid only
    // between init and cleanup.
    std::unique_ptr<QTemporaryDir> m_root;

    QString path(const QString &name) const { return QDir(m_root->path()).filePath(name); }

    // Starts the program with every per-user location redirected below m_root and the xcb platform
    // forced, so it draws on the X server that the screen grabs read. Standard error is forwarded
    // to the test's own output. The result of waitForStarted is not checked, so a failed start
    // only shows later as a window that never appears.
    std::unique_ptr<QProcess> startProgram()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TESSRA_PROGRAM_DIR", path("program"));
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("XDG_DATA_HOME", path("data"));
        environment.insert("HOME", path("home"));
        environment.insert("TMPDIR", path("tmp"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(m_root->path());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(TESSRA_BIN_DIR "/Tessra"), QStringList());
        process->waitForStarted(5000);
        return process;
    }

    // Kills the program only if it is still running and then waits up to five seconds for it; on a
    // process that has already ended it does nothing.
    static void stop(QProcess *process)
    {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    // Runs one xdotool command synchronously, then lets the event loop run for 300 ms so the
    // program can react before the next input or grab. Returns true only on exit code 0.
    static bool xdotool(const QStringList &arguments)
    {
        const bool done = QProcess::execute("xdotool", arguments) == 0;
        QTest::qWait(300);
        return done;
    }

    static bool click(int x, int y)
    {
        return xdotool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
    }

    static bool focusWindow()
    {
        // Gives keyboard focus to the visible window whose title is exactly Tessra; --sync makes
        // xdotool wait until the focus has moved, so the keys that follow reach the program.
        return xdotool({"search", "--onlyvisible", "--name", "^Tessra$", "windowfocus", "--sync"});
    }

    static bool key(const QString &keys)
    {
        return xdotool({"key", keys});
    }

    // Presses at from, moves in five equal steps and releases at to; the moves in between give the
    // program motion events for a drag. For (313,355) to (502,418), step 3 is (313,355) +
    // (567,189)/5 rounded = (313,355) + (113,38) = (426,393).
    static void drag(const QPoint &from, const QPoint &to)
    {
        QVERIFY(xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
        for (int step = 1; step <= 5; ++step) {
            const QPoint at = from + (to - from) * step / 5;
            QVERIFY(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
        }
        QVERIFY(xdotool({"mouseup", "1"}));
    }

    // Polls condition every 100 ms until it holds or timeoutMs has passed, then checks once more,
    // so a condition that turns true right at the deadline still counts. The waits run the event
    // loop through qWait.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (condition())
                return true;
            QTest::qWait(100);
        }
        return condition();
    }

    static bool windowShown()
    {
        // Relies on xdotool's search exiting non-zero when no visible window titled exactly Tessra
        // exists.
        return QProcess::execute("xdotool", {"search", "--onlyvisible", "--name", "^Tessra$"}) == 0;
    }

    // Window id 0 grabs the whole screen, so every rectangle in the checks is in screen
    // coordinates.
    static QImage grab() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    // Creates the artefact folder if needed and fails the case if the save fails; the fixed name
    // means a later run overwrites the file.
    static void saveArtefact(const QImage &image, const QString &name)
    {
        QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
        const QString file = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
        QVERIFY2(image.save(file), qPrintable(file));
        qInfo("screenshot: %s", qPrintable(file));
    }

    // Counts strongly blue pixels in area, bounds included: blue must exceed red by more than 60
    // and be above 90. (40,120,215) counts; (200,200,210) does not.
    static int bluePixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.blue() > c.red() + 60 && c.blue() > 90;
            }
        return count;
    }

    // The label on the canvas: the white area inside the grey design surface.
    static QRect paperRect(const QImage &image)
    {
        // Only exactly white pixels inside this fixed part of the screen count, and the result is
        // their bounding box. A stray white pixel anywhere widens the box, and an empty rect means
        // no white at all.
        const QRect canvas(150, 170, 680, 650);
        QRect found;
        for (int y = canvas.top(); y <= canvas.bottom(); ++y)
            for (int x = canvas.left(); x <= canvas.right(); ++x)
                if (image.pixel(x, y) == qRgb(255, 255, 255))
                    found = found.united(QRect(x, y, 1, 1));
        return found;
    }

    // The design surface's own grey, shown while a document tab is open.
    static int canvasPixels(const QImage &image)
    {
        int count = 0;
        // Samples every second pixel both ways, 340 x 325 = 110500 samples, and counts exact
        // matches of the surface grey. The case expects more than 10000 with a document open and 0
        // after it closes.
        for (int y = 170; y < 820; y += 2)
            for (int x = 150; x < 830; x += 2)
                count += image.pixel(x, y) == qRgb(0xEB, 0xEB, 0xF0);
        return count;
    }

    static QString decodedBarcode(const QString &png)
    {
        QProcess reader;
        // Returns zbarimg's trimmed output, which is empty if the tool fails or finds no code; the
        // case expects the symbology, a colon and the data.
        reader.start("zbarimg", {"-q", png});
        reader.waitForFinished(20000);
        return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    }

    // The document as the program stores it: Base64 of the AES-128-ECB cipher
    // of its XML with the default document key.
    QByteArray decipheredDocument(const QString &file) const
    {
        QFile stored(file);
        // Any failure to read the stored file or to write the scratch file gives an empty array,
        // which the caller's startsWith check then rejects.
        if (!stored.open(QIODevice::ReadOnly))
            return QByteArray();
        QFile raw(path("tmp/first.bin"));
        if (!raw.open(QIODevice::WriteOnly))
            return QByteArray();
        // The stored text is Base64; the raw cipher bytes go to a scratch file under tmp because
        // openssl reads them through -in.
        raw.write(QByteArray::fromBase64(stored.readAll()));
        raw.close();
        QProcess openssl;
        // openssl's -K takes the key as hex digits, so the key's bytes are hex-encoded first; ECB
        // mode uses no IV. The plain XML is returned only when openssl exits with 0.
        openssl.start("openssl", {"enc", "-d", "-aes-128-ecb", "-K", QByteArray("9e3f0c7a2d6b8f41").toHex(), "-in",
                                  raw.fileName()});
        openssl.waitForFinished(20000);
        return openssl.exitCode() == 0 ? openssl.readAllStandardOutput() : QByteArray();
    }

private slots:
    void init()
    {
        // A fresh root per case, holding the folders startProgram points at; home/Documents is
        // where the save dialog is expected to put first.tsr.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        for (const char *folder : {"program", "runtime", "data", "home/Documents", "tmp"})
            QVERIFY(QDir().mkpath(path(folder)));
        // XDG_RUNTIME_DIR has to be owned by the user with mode 0700, which these owner-only
        // permissions give.
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cleanup() { m_root.reset(); }

    void firstLabelOfANewUser()
    {
        // Every coordinate below assumes the 1280 x 1024 screen, so the case is skipped when the
        // small screen is announced.
        if (qEnvironmentVariableIsSet("TESSRA_SMALL_SCREEN"))
            QSKIP("runs on the large screen");
        auto program = startProgram();
        QVERIFY(waitFor(windowShown, 15000));
        // The options of a first start come after two seconds; Escape closes them.
        const QRect optionsConfirm(676, 630, 88, 35);
        // optionsConfirm covers 88 x 35 = 3080 pixels. More than 1000 blue ones means the confirm
        // button is drawn; fewer than 200 after Escape means the dialog has gone.
        QVERIFY(waitFor([&] { return bluePixels(grab(), optionsConfirm) > 1000; }, 10000));
        saveArtefact(grab(), "design-1-first-start-options.png");
        QVERIFY(key("Escape"));
        QVERIFY(waitFor([&] { return bluePixels(grab(), optionsConfirm) < 200; }, 5000));

        // A new label through its set-up dialog.
        QVERIFY(focusWindow());
        // ctrl+n opens the set-up dialog and the click confirms it. A white paper plus more than
        // 10000 grey samples then show an open document tab.
        QVERIFY(key("ctrl+n"));
        QTest::qWait(700);
        saveArtefact(grab(), "design-2-new-label.png");
        QVERIFY(click(244, 740));
        QTest::qWait(700);
        QVERIFY(!paperRect(grab()).isEmpty());
        QVERIFY(canvasPixels(grab()) > 10000);

        // The Text tool, then the BarCode tool, each dragged on the label.
        QVERIFY(click(56, 165));
        // Each tool is picked in the left column and dragged out as a box on the paper. The click
        // at 627,752 is repeated before the reopened grab, so both images are taken in the same
        // state.
        drag(QPoint(313, 355), QPoint(502, 418));
        QVERIFY(click(69, 211));
        drag(QPoint(313, 502), QPoint(680, 627));
        QVERIFY(click(627, 752));
        QTest::qWait(500);
        const QImage designed = grab();
        saveArtefact(designed, "design-3-designed.png");
        // The reopened paper must match this bounding box in size.
        const QRect designedPaper = paperRect(designed);

        // The name is typed without a suffix; the wait checks on disk that it was saved as
        // home/Documents/first.tsr.
        QVERIFY(key("ctrl+s"));
        QTest::qWait(1200);
        saveArtefact(grab(), "design-4-save-dialog.png");
        QVERIFY(xdotool({"type", "--delay", "30", "first"}));
        QVERIFY(key("Return"));
        const QString saved = path("home/Documents/first.tsr");
        QVERIFY(waitFor([&] { return QFileInfo::exists(saved); }, 5000));

        QVERIFY(focusWindow());
        // ctrl+w closes the document tab, after which none of the surface grey may remain.
        QVERIFY(key("ctrl+w"));
        QTest::qWait(500);
        QCOMPARE(canvasPixels(grab()), 0);
        // Quit with the close button, confirming in the message box.
        QVERIFY(click(1067, 18));
        QTest::qWait(700);
        saveArtefact(grab(), "design-5-exit-question.png");
        QVERIFY(click(707, 578));
        // It may have ended during the click's own wait already.
        const bool ended = program->state() == QProcess::NotRunning || program->waitForFinished(10000);
        QVERIFY(ended);
        QCOMPARE(program->exitCode(), 0);

        // Again: File, Recent Open brings the label back as it was.
        program = startProgram();
        QVERIFY(waitFor(windowShown, 15000));
        QTest::qWait(1000);
        QVERIFY(click(265, 17));
        QVERIFY(click(35, 100));
        // The mouse rests on the submenu entry before clicking, so the recent submenu is open when
        // its entry is clicked.
        QVERIFY(xdotool({"mousemove", "80", "230"}));
        QVERIFY(click(86, 233));
        QTest::qWait(800);
        QVERIFY(click(627, 752));
        QTest::qWait(500);
        const QImage reopened = grab();
        saveArtefact(reopened, "design-6-reopened.png");
        const QRect reopenedPaper = paperRect(reopened);
        // The paper size must match exactly; only the pixels may differ slightly.
        QCOMPARE(reopenedPaper.size(), designedPaper.size());
        const QImage before = designed.copy(designedPaper);
        const QImage after = reopened.copy(reopenedPaper);
        // A pixel counts as different when its grey levels are more than 64 apart. Fewer than one
        // percent may differ: for a 250 x 100 paper, at most 249.
        int differing = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                differing += qAbs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) > 64;
        QVERIFY2(differing < before.width() * before.height() / 100, qPrintable(QString::number(differing)));
        saveArtefact(after, "design-7-reopened-label.png");
        // The barcode is read from the cropped reopened paper, so its data has survived saving and
        // reopening.
        QCOMPARE(decodedBarcode(QStringLiteral(TESSRA_ARTIFACT_DIR "/design-7-reopened-label.png")),
                 QString("CODE-128:12345678"));

        // The file on disk must itself decipher to XML holding both the text box's default text
        // and the barcode data.
        const QByteArray document = decipheredDocument(saved);
        QVERIFY2(document.startsWith("<?xml"), document.left(200).constData());
        QVERIFY(document.contains("Please Input Content"));
        QVERIFY(document.contains("12345678"));
        // Nothing is checked after this, so the second program is killed rather than quit.
        stop(program.get());
    }
};

TESSRA_TEST(RealDesignTest)
#include "RealDesignTest.moc"
