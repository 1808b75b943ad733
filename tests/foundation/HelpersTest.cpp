/*
 * Qt Test cases pin down what the program's small helpers return for normal and edge-case input.
 * The helpers cover paths and folders, URL and GBK text codecs, 8-bit string utilities, versions
 * and numbers, images, point rotation, layouts, line-edit focus, process lookup and style sheets.
 * Each data-driven test pairs a _data slot, which adds named rows, with a test slot that QFETCHes
 * every column, so QtTest runs the test once per row. The cases do not depend on each other,
 * except that the style-sheet tests change the application-wide style sheet and the last one
 * clears it again.
 */
#include "CommonHelpers.h"
#include "ImageTools.h"
#include "MyLineEdit.h"
#include "PathHelpers.h"
#include "PointRotation.h"
#include "ProcessFinder.h"
#include "StartupSupport.h"
#include "TestRegistry.h"
#include "TextCodecs.h"
#include "UrlCoding.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <unistd.h>

// Each private slot is one test case, and QtTest calls the slots in the order they are declared.
class HelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void pathCutting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("suffix");
        // Backslashes count as separators, and the directory part comes back with forward slashes
        // and a trailing slash.
        QTest::newRow("backslashes") << "C:\\labels\\box.tsr"
                                     << "box.tsr"
                                     << "C:/labels/"
                                     << "box"
                                     << "tsr";
        QTest::newRow("posix") << "/home/ada/labels/box.tsr"
                               << "box.tsr"
                               << "/home/ada/labels/"
                               << "box"
                               << "tsr";
        // A separator at index 0 is not used as a cut, so fileName and dir both answer the whole
        // path, while the dot still splits /box from tsr.
        QTest::newRow("slash at index 0") << "/box.tsr"
                                          << "/box.tsr"
                                          << "/box.tsr"
                                          << "/box"
                                          << "tsr";
        // With no dot in the path, every helper answers the input unchanged, even though the path
        // contains a backslash.
        QTest::newRow("no dot") << "C:\\readme"
                                << "C:\\readme"
                                << "C:\\readme"
                                << "C:\\readme"
                                << "C:\\readme";
        // Only the last dot separates the suffix, so b.c.tsr gives the base name b.c and the
        // suffix tsr.
        QTest::newRow("dots in the name") << "a/b.c.tsr"
                                          << "b.c.tsr"
                                          << "a/"
                                          << "b.c"
                                          << "tsr";
        // A dot at index 0 is treated like no dot at all, so all four helpers echo the input.
        QTest::newRow("only an extension") << ".tsr"
                                           << ".tsr"
                                           << ".tsr"
                                           << ".tsr"
                                           << ".tsr";
    }

    // Runs once per row above and checks all four cutting helpers against the same path.
    void pathCutting()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QFETCH(QString, dir);
        QFETCH(QString, baseName);
        QFETCH(QString, suffix);
        QCOMPARE(fileNameOfPath(path), fileName);
        QCOMPARE(dirOfPath(path), dir);
        QCOMPARE(baseNameOfPath(path), baseName);
        QCOMPARE(suffixOfPath(path), suffix);
    }

    void createDirPathMakesEveryMissingFolder()
    {
        // QTemporaryDir deletes its tree when it goes out of scope, so the folders made here do
        // not outlive the test.
        QTemporaryDir root;
        const QString path = root.path() + "/x/y/z";
        // Only the first level exists beforehand, so the call must create both y and z and then
        // return the path it was given.
        QVERIFY(QDir().mkpath(root.path() + "/x"));
        QCOMPARE(createDirPath(path, '/'), path);
        QVERIFY(dirExists(root.path() + "/x/y"));
        QVERIFY(dirExists(path));
        // A path without the separator comes back unchanged, and no folder is made in the working
        // directory.
        QCOMPARE(createDirPath("plain", '/'), QString("plain"));
        QVERIFY(!dirExists(QDir::current().filePath("plain")));
    }

    void theTemporaryFolderIsThisProcesssOwn()
    {
        const QString folder = tempLocation();
        QVERIFY(dirExists(folder));
        // A second call must answer the same folder within one process.
        QCOMPARE(tempLocation(), folder);
        // The folder sits directly under the system temp location, behind a fixed name prefix.
        QVERIFY(
            folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/tessra-"));
        // Masking with ReadOther and WriteOther must leave no bits set, so other users may neither
        // read nor write the folder.
        QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void listFilesAnswersTheFilesWithADotByName()
    {
        QTemporaryDir root;
        for (const char *name : {"b.tsr", "a.png", "noext"}) {
            // Opening for writing creates each file empty, and the QFile closes at the end of the
            // loop body.
            QFile file(root.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder must be left out even when its name contains a dot.
        QVERIFY(QDir().mkpath(root.filePath("folder.d")));
        // Only dotted files are listed, sorted by name, so a.png comes before b.tsr; noext and
        // folder.d are left out.
        QCOMPARE(listFiles(root.path()), QStringList({"a.png", "b.tsr"}));
    }

    void percentEncodingOfQueryValues()
    {
        // percentEncode turns a space into %20, encodes non-ASCII text as UTF-8 bytes, and keeps
        // the unreserved characters - . _ ~ as they are.
        QCOMPARE(percentEncode(QString::fromUtf8("a b中-._~")), QString("a%20b%E4%B8%AD-._~"));
        // urlEncode differs from percentEncode: a space becomes + and a slash is escaped as %2F.
        QCOMPARE(urlEncode("a b/中"), std::string("a+b%2F%E4%B8%AD"));
        QCOMPARE(urlDecode("a+b%2F%E4%B8%AD"), std::string("a b/中"));
        // Malformed escapes pass through unchanged: a lone %, a % with one hex digit, or a %
        // followed by non-hex characters.
        QCOMPARE(urlDecode("100%"), std::string("100%"));
        QCOMPARE(urlDecode("%4"), std::string("%4"));
        QCOMPARE(urlDecode("%zz"), std::string("%zz"));
    }

    void gbkIsForDeviceBytes()
    {
        const std::string gbk("\xd6\xd0\xce\xc4", 4); // 中文
        // The UTF-8 helpers work on std::string, and the wide forms use UTF-16 std::u16string on
        // the other side of the GBK bytes.
        QCOMPARE(utf8ToGbk("中文"), gbk);
        QCOMPARE(gbkToUtf8(gbk), std::string("中文"));
        QCOMPARE(gbkToWide(gbk), std::u16string(u"中文"));
        QCOMPARE(wideToGbk(u"中文"), gbk);
        // Empty input gives empty output in both directions.
        QCOMPARE(gbkTextToWide(std::string()), std::u16string());
        QCOMPARE(wideTextToGbk(std::u16string()), std::string());
    }

    void eightBitTextHelpers()
    {
        // Only letters change case; digits stay as they are.
        QCOMPARE(toLowerText("AbC1"), std::string("abc1"));
        QCOMPARE(toUpperText("AbC1"), std::string("ABC1"));
        // formatText takes printf-style arguments, so %03d pads 7 to 007.
        QCOMPARE(formatText("%s-%03d", "n", 7), std::string("n-007"));
        QCOMPARE(textBetween("key=value;rest", "key=", ";"), std::string("value"));
        // When the end marker is missing, the text runs to the end of the string.
        QCOMPARE(textBetween("key=value", "key=", ";"), std::string("value"));
        QCOMPARE(textBetween("key=value", "nokey", ";"), std::string());
        // An empty start marker gives an empty result, just like a start marker that is not found.
        QCOMPARE(textBetween("key=value", "", ";"), std::string());
        std::vector<std::string> pieces;
        // Empty pieces are dropped, whether they come from leading, doubled or trailing
        // separators, so only a and bc are kept.
        splitText(",a,,bc,", ",", pieces);
        QCOMPARE(pieces, std::vector<std::string>({"a", "bc"}));
        std::string before, after;
        // The text is split at the first separator only, and the rest, including later separators,
        // goes to after.
        QVERIFY(splitOnce("a=b=c", "=", before, after));
        QCOMPARE(before, std::string("a"));
        QCOMPARE(after, std::string("b=c"));
        // splitOnce answers false when the separator does not occur.
        QVERIFY(!splitOnce("abc", "=", before, after));
    }

    void versionsAndNumbers()
    {
        // Components are compared as numbers rather than as text, so 10 is greater than 9.
        QCOMPARE(compareVersion("1.2.10", "1.2.9"), 1);
        QCOMPARE(compareVersion("1.2.9", "1.2.10"), -1);
        // A missing trailing component counts as 0, so 1.2 equals 1.2.0.
        QCOMPARE(compareVersion("1.2", "1.2.0"), 0);
        QCOMPARE(compareVersion("1.2.3", "1.2.3"), 0);
        // A component that is not a number compares equal to 0 here.
        QCOMPARE(compareVersion("1.x.3", "1.0.3"), 0);
        // The value is cut, not rounded: 12.3456 keeps 12.34, where rounding would give 12.35.
        // With zero decimals the dot stays, giving 12.
        QCOMPARE(numberToDecimals(12.3456, 2), QString("12.34"));
        QCOMPARE(numberToDecimals(12.3456, 0), QString("12."));
        QCOMPARE(numberToDecimals(1234567, 2), QString("1.23"));
        // A whole number comes back without a dot or any zeros.
        QCOMPARE(numberToDecimals(12, 2), QString("12"));
        // Each run of consecutive digits becomes one entry of the list.
        QCOMPARE(extractNumbers("ab12cd345"), QStringList({"12", "345"}));
        QCOMPARE(extractNumbers("none"), QStringList());
        // An empty string counts as digits only, and a non-ASCII character makes the check fail.
        QVERIFY(isDigitsOnly(""));
        QVERIFY(isDigitsOnly("0123"));
        QVERIFY(!isDigitsOnly("12a"));
        QVERIFY(!isDigitsOnly(QString::fromUtf8("12中")));
        QVERIFY(!isNewerThanCurrentVersion("V9.9.9")); // no context, no current version
    }

    void imagesScaleToAThousandPixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("scaled");
        // For 300x200 the width becomes 1000 and the height 200*1000/300 = 666.67, which is cut to
        // 666.
        QTest::newRow("wide") << QSize(300, 200) << QSize(1000, 666);
        QTest::newRow("high") << QSize(200, 300) << QSize(666, 1000);
        // Smaller images are enlarged as well, so 50x50 becomes 1000x1000.
        QTest::newRow("square") << QSize(50, 50) << QSize(1000, 1000);
        QTest::newRow("large") << QSize(4000, 1000) << QSize(1000, 250);
    }

    void imagesScaleToAThousandPixels()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, scaled);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QImage result = scaleImageToFit1000(image);
        QCOMPARE(result.size(), scaled);
        // The image passed in is resized in place as well as returned, so the caller's own
        // variable also ends up at the new size.
        QCOMPARE(image.size(), scaled);
    }

    void aNullImageStaysNull()
    {
        QImage image;
        // A null image stays null instead of being scaled.
        QVERIFY(scaleImageToFit1000(image).isNull());
    }

    void imagesEncodeAsPngBase64()
    {
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(Qt::green);
        QImage decoded;
        // The result is Base64 text of PNG bytes, so decoding it and loading it as PNG must
        // succeed.
        QVERIFY(decoded.loadFromData(QByteArray::fromBase64(imageToBase64Png(image)), "PNG"));
        QCOMPARE(decoded.size(), QSize(3, 2));
        // An inside pixel keeps its exact colour through the round trip.
        QCOMPARE(decoded.pixelColor(1, 1), QColor(Qt::green));
    }

    void roundPicturesAreClippedToTheEllipse()
    {
        QPixmap square(40, 40);
        square.fill(Qt::red);
        const QImage round = roundPixmap(square).toImage();
        // The centre keeps the source colour, while the corner pixel, outside the ellipse, is
        // fully transparent.
        QCOMPARE(round.pixelColor(20, 20), QColor(Qt::red));
        QCOMPARE(round.pixelColor(0, 0).alpha(), 0);
        QLabel label;
        label.resize(20, 10);
        setRoundPixmap(&label, square);
        // The pixmap set on the label takes the label's 20x10 size, not the 40x40 size of the
        // source.
        QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(20, 10));
        QCOMPARE(label.pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0).alpha(), 0);
    }

    void rotation_data()
    {
        QTest::addColumn<bool>("mirrorA");
        QTest::addColumn<bool>("mirrorB");
        QTest::addColumn<QPointF>("rotated");
        QTest::newRow("no flag") << false << false << QPointF(0, 1);
        // Either flag alone turns (1,0) to (0,-1) instead of (0,1), as a turn the other way would;
        // both flags together cancel out.
        QTest::newRow("one flag") << true << false << QPointF(0, -1);
        QTest::newRow("other flag") << false << true << QPointF(0, -1);
        QTest::newRow("both flags") << true << true << QPointF(0, 1);
    }

    void rotation()
    {
        QFETCH(bool, mirrorA);
        QFETCH(bool, mirrorB);
        QFETCH(QPointF, rotated);
        // rotatePoint takes its angle in radians, unlike rotatePointAround below, which takes
        // degrees.
        const double quarter = 3.141592653589793 / 2;
        const QPointF point = rotatePoint(QPointF(1, 0), quarter, mirrorA, mirrorB);
        // A tolerance is needed because cos(pi/2) is not exactly zero in floating point.
        QVERIFY(std::abs(point.x() - rotated.x()) < 1e-9 && std::abs(point.y() - rotated.y()) < 1e-9);
        // For every combination of flags, rotatePointInverse must undo rotatePoint at the same
        // angle; this is checked on an arbitrary point and angle.
        const QPointF back =
            rotatePointInverse(rotatePoint(QPointF(3, -2), 0.7, mirrorA, mirrorB), 0.7, mirrorA, mirrorB);
        QVERIFY(std::abs(back.x() - 3) < 1e-9 && std::abs(back.y() + 2) < 1e-9);
    }

    void rotationAboutACentre()
    {
        // Turning by 90 degrees, the offset (1,0) from the centre becomes (0,1), so the point
        // lands on (1,2).
        const QPointF point = rotatePointAround(QPointF(2, 1), QPointF(1, 1), 90);
        QVERIFY(std::abs(point.x() - 1) < 1e-9 && std::abs(point.y() - 2) < 1e-9);
        QGraphicsRectItem low, high;
        low.setZValue(1);
        high.setZValue(2);
        // zValueLessThan orders items by z value, so it is strict: it answers false both for
        // greater and for equal values.
        QVERIFY(zValueLessThan(&low, &high));
        QVERIFY(!zValueLessThan(&high, &low));
    }

    void clearLayoutDetachesEveryWidget()
    {
        QWidget owner;
        auto *layout = new QHBoxLayout(&owner);
        QLabel first, second;
        layout->addWidget(&first);
        layout->addWidget(&second);
        // The stretch is a non-widget item; a count of 0 afterwards shows that it is removed too.
        layout->addStretch();
        clearLayout(layout);
        QCOMPARE(layout->count(), 0);
        // Each widget is detached rather than deleted, so its parent becomes null.
        QCOMPARE(first.parent(), static_cast<QObject *>(nullptr));
        QCOMPARE(second.parent(), static_cast<QObject *>(nullptr));
    }

    void editsSelectTheirTextOnFocus()
    {
        QWidget window;
        auto *edit = new MyLineEdit(&window);
        auto *other = new QLineEdit(&window);
        edit->setText("select me");
        // Any selection is cleared first, so the final check can only pass if gaining focus
        // selected the text.
        edit->deselect();
        window.show();
        // Focus only moves between widgets of a shown, exposed window, so the test waits for the
        // window first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus goes to another edit first, so the next call is a real focus-in.
        other->setFocus();
        edit->setFocus(Qt::MouseFocusReason);
        // QTRY_COMPARE keeps processing events until the text is selected or the timeout ends.
        QTRY_COMPARE(edit->selectedText(), QString("select me"));
    }

    void processesAreFoundByExecutableName()
    {
        // The lookup is given the bare file name of this test executable.
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        unsigned found = 0;
        // With 0 as the second argument, the search finds this process and writes its pid to
        // found.
        QVERIFY(findProcessByName(self.toStdString(), 0, false, &found));
        QCOMPARE(found, static_cast<unsigned>(::getpid()));
        // Passing the test's own pid with false leaves no match; with true the same call succeeds.
        QVERIFY(!findProcessByName(self.toStdString(), static_cast<unsigned>(::getpid()), false, &found));
        QVERIFY(findProcessByName(self.toStdString(), static_cast<unsigned>(::getpid()), true, &found));
        QVERIFY(!findProcessByName("no-such-program-here", 0, false, &found));
    }

    void styleSheetLoading()
    {
        QTemporaryDir folder;
        QFile sheet(folder.filePath("a.qss"));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        // The non-ASCII font name checks that the file is read as UTF-8.
        sheet.write(QString::fromUtf8("QLabel{font-family:\"微软雅黑\";}").toUtf8());
        sheet.close();
        loadStyleSheet(sheet.fileName());
        QCOMPARE(qApp->styleSheet(), QString::fromUtf8("QLabel{font-family:\"微软雅黑\";}"));
        // A missing file clears the application style sheet instead of keeping the previous one.
        loadStyleSheet(folder.filePath("missing.qss"));
        QCOMPARE(qApp->styleSheet(), QString());
    }

    void theProgramsStyleSheetIsInTheResources()
    {
        // The test is skipped rather than failed when the Qt resource tree is not built into this
        // executable.
        if (!QFile::exists(":/qss/default.qss"))
            QSKIP("the resource tree is not linked in");
        loadStyleSheet(":/qss/default.qss");
        QVERIFY(!qApp->styleSheet().isEmpty());
        // The application-wide style sheet is reset, so later tests start without it.
        qApp->setStyleSheet(QString());
    }
};

TESSRA_TEST(HelpersTest)
#include "HelpersTest.moc"
