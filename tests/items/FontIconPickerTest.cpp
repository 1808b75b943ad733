/*
 * Checks the icon picker: FontIconView answers calls from its web page, and FontIconWidget hosts
 * that view alongside an offline page. FakeCefPage is installed for each test; it lets the test
 * call getImg or getImgDrag with a file name and records which URLs were loaded. A picture that is
 * taken is read from FontIconView::iconFolder, stored as base64 in currentIconData, and announced
 * through UserLoginDataProc signals whose order HubSignals records. initTestCase puts real files
 * inside and outside the folder so the name checks run against actual paths.
 */
#include "CurrentIconData.h"
#include "FakeCefPage.h"
#include "FontIconView.h"
#include "FontIconWidget.h"
#include "IOManager.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// Written before each test, so a refused call shows up as this value left unchanged.
const QByteArray kUntouched("untouched");

QString programDir()
{
    // The program folder comes from TESSRA_PROGRAM_DIR, and initTestCase fails if that variable is
    // empty.
    return QString::fromLocal8Bit(qgetenv("TESSRA_PROGRAM_DIR"));
}

bool writePng(const QString &path, const QColor &colour)
{
    // Parent folders are created first, so pictures can also go into subfolders such as sub.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "PNG");
}

QImage decodedIcon()
{
    // Decodes currentIconData from base64 PNG. If it holds anything else, the result is a null
    // image.
    return QImage::fromData(QByteArray::fromBase64(currentIconData), "PNG");
}

// The order in which the picker's signals arrived.
struct HubSignals
{
    HubSignals()
    {
        // The hub is a singleton that outlives this helper. The lambdas capture this, so the
        // destructor must disconnect both connections.
        UserLoginDataProc &hub = UserLoginDataProc::getInstance();
        created = QObject::connect(&hub, &UserLoginDataProc::createFontIconSignal,
                                   [this] { order.append(QStringLiteral("create")); });
        closed = QObject::connect(&hub, &UserLoginDataProc::closeFontIconWidgetSignal,
                                  [this] { order.append(QStringLiteral("close")); });
    }
    ~HubSignals()
    {
        QObject::disconnect(created);
        QObject::disconnect(closed);
    }
    QStringList order;
    QMetaObject::Connection created;
    QMetaObject::Connection closed;
};

} // namespace

class FontIconPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickOnAnIconTakesItAndArmsTheTool();
    void dragOfAnIconOnlyTakesIt();
    void unreadablePictureClearsTheIcon();
    void unsafeNamesAreRefused_data();
    void unsafeNamesAreRefused();
    void pickerPageCarriesTheLanguage();
    void failedLoadShowsTheOfflinePage();
    void panelHidesOnceAnotherWindowIsActivated();
    void panelClosesWhenAnIconIsTaken();
};

void FontIconPickerTest::initTestCase()
{
    QVERIFY(!programDir().isEmpty());
    const QString icons = FontIconView::iconFolder();
    // The folder lies under the program folder, so names like "../secret.png" or a link can reach
    // real files outside it.
    QVERIFY(icons.startsWith(programDir()));
    QVERIFY(writePng(icons + QStringLiteral("/star.png"), Qt::red));
    // The upper-case suffix checks that .PNG is accepted as well as .png.
    QVERIFY(writePng(icons + QStringLiteral("/Upper.PNG"), Qt::green));
    // The same bytes as star.png, but under a .jpg name, which must be refused because of its
    // suffix.
    QFile::copy(icons + QStringLiteral("/star.png"), icons + QStringLiteral("/star.jpg"));
    // Opening for writing creates a zero-byte file that has a png name but does not decode.
    QFile(icons + QStringLiteral("/broken.png")).open(QIODevice::WriteOnly);
    // Pictures outside the folder, which a page must not reach.
    QVERIFY(writePng(programDir() + QStringLiteral("/fonticon/secret.png"), Qt::blue));
    // Blue, so that taking this picture through a subfolder path would be detectable.
    QVERIFY(writePng(icons + QStringLiteral("/sub/star.png"), Qt::blue));
    // A symbolic link inside the folder that points at the picture outside it.
    QVERIFY(QFile::link(programDir() + QStringLiteral("/fonticon/secret.png"),
                        icons + QStringLiteral("/link.png")));
}

void FontIconPickerTest::init()
{
    FakeCefPage::install();
    currentIconData = kUntouched;
}

void FontIconPickerTest::cleanup()
{
    FakeCefPage::uninstall();
    currentIconData.clear();
    // pickerPageCarriesTheLanguage writes 0 as the first option, and cleanup writes 1 there again
    // so later tests see the same configuration.
    IOManager::instance()->writeOptionConfig(1, 0, 0, 0, 0, 0);
}

void FontIconPickerTest::clickOnAnIconTakesItAndArmsTheTool()
{
    FontIconView view(QStringLiteral("file:///fonticon/pc_icon.html"));
    HubSignals hub;
    FakeCefPage::of(&view)->callMethod(QStringLiteral("getImg"), {QStringLiteral("star.png")});
    QCOMPARE(decodedIcon().pixelColor(0, 0), QColor(Qt::red));
    // getImg emits create first and close second.
    QCOMPARE(hub.order, (QStringList{QStringLiteral("create"), QStringLiteral("close")}));

    FakeCefPage::of(&view)->callMethod(QStringLiteral("getImg"), {QStringLiteral("Upper.PNG")});
    QCOMPARE(decodedIcon().pixelColor(0, 0), QColor(Qt::green));
    // Method names are compared as written.
    FakeCefPage::of(&view)->callMethod(QStringLiteral("getimg"), {QStringLiteral("star.png")});
    // The icon is still green from the previous call, because getimg did nothing.
    QCOMPARE(decodedIcon().pixelColor(0, 0), QColor(Qt::green));
}

void FontIconPickerTest::dragOfAnIconOnlyTakesIt()
{
    FontIconView view(QStringLiteral("file:///fonticon/pc_icon.html"));
    HubSignals hub;
    FakeCefPage::of(&view)->callMethod(QStringLiteral("getImgDrag"), {QStringLiteral("star.png")});
    QCOMPARE(decodedIcon().pixelColor(0, 0), QColor(Qt::red));
    // The drag variant emits only close, never create.
    QCOMPARE(hub.order, QStringList{QStringLiteral("close")});
}

void FontIconPickerTest::unreadablePictureClearsTheIcon()
{
    FontIconView view(QStringLiteral("file:///fonticon/pc_icon.html"));
    HubSignals hub;
    FakeCefPage::of(&view)->callMethod(QStringLiteral("getImg"), {QStringLiteral("broken.png")});
    QVERIFY(currentIconData.isEmpty());
    FakeCefPage::of(&view)->callMethod(QStringLiteral("getImg"), {QStringLiteral("missing.png")});
    QVERIFY(currentIconData.isEmpty());
    // Each failed read still emits both signals, so two calls give four. currentIconData is also
    // emptied rather than left at the sentinel.
    QCOMPARE(hub.order.size(), 4);
}

void FontIconPickerTest::unsafeNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << QStringLiteral("../secret.png");
    QTest::newRow("sub folder") << QStringLiteral("sub/star.png");
    QTest::newRow("backslash") << QStringLiteral("sub\\star.png");
    QTest::newRow("absolute path") << programDir() + QStringLiteral("/fonticon/secret.png");
    // The name is only dots followed by the suffix, and it must still be refused.
    QTest::newRow("dots in the name") << QStringLiteral("..png");
    QTest::newRow("not a png") << QStringLiteral("star.jpg");
    QTest::newRow("no name") << QString();
    QTest::newRow("bare suffix") << QStringLiteral(".png");
    QTest::newRow("control character") << QStringLiteral("star\n.png");
    // Contains an embedded NUL; a C string would stop at star.png, but the whole name must be
    // refused.
    QTest::newRow("nul character") << QStringLiteral("star.png") + QChar(0) + QStringLiteral(".png");
    QTest::newRow("link out of the folder") << QStringLiteral("link.png");
}

void FontIconPickerTest::unsafeNamesAreRefused()
{
    QFETCH(QString, name);
    FontIconView view(QStringLiteral("file:///fonticon/pc_icon.html"));
    HubSignals hub;
    // Both entry points try the same name, and neither may write data or emit a signal.
    for (const QString &method : {QStringLiteral("getImg"), QStringLiteral("getImgDrag")})
        FakeCefPage::of(&view)->callMethod(method, {name});
    QCOMPARE(currentIconData, kUntouched);
    QVERIFY(hub.order.isEmpty());
    // iconPath also returns an empty string for every refused name.
    QVERIFY(FontIconView::iconPath(name).isEmpty());
}

void FontIconPickerTest::pickerPageCarriesTheLanguage()
{
    IOManager::instance()->writeOptionConfig(0, 0, 0, 0, 0, 0);
    const QString url = FontIconWidget::pickerUrl();
    QVERIFY(url.startsWith(QStringLiteral("file://") + programDir()));
    // The first configuration value appears as type=0 in the query string.
    QVERIFY(url.endsWith(QStringLiteral("fonticon/pc_icon.html?type=0")));
    FontIconWidget panel;
    // Constructing the panel loads exactly this URL, and only once.
    QCOMPARE(FakeCefPage::of(panel.view())->urls, QStringList{url});
}

void FontIconPickerTest::failedLoadShowsTheOfflinePage()
{
    FontIconWidget panel;
    // Page 0 is the view and page 1 is the offline page.
    QCOMPARE(panel.pages()->currentIndex(), 0);
    panel.loadFinishedSlot(false);
    QCOMPARE(panel.pages()->currentIndex(), 1);
    panel.loadFinishedSlot(true);
    QCOMPARE(panel.pages()->currentIndex(), 0);
    panel.networkStateChangeSlot(false);
    QCOMPARE(panel.pages()->currentIndex(), 1);
    // Back on line the page loads again in the same view.
    FontIconView *view = panel.view();
    panel.networkStateChangeSlot(true);
    QCOMPARE(panel.pages()->currentIndex(), 0);
    QCOMPARE(panel.view(), view);
    // The reload happens in the same view, so urls holds the first load plus the reload.
    QCOMPARE(FakeCefPage::of(view)->urls.size(), 2);
}

void FontIconPickerTest::panelHidesOnceAnotherWindowIsActivated()
{
    FontIconWidget panel;
    // The panel opens at a fixed 497 by 362.
    QCOMPARE(panel.size(), QSize(497, 362));
    panel.show();
    QWidget other;
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&other, &activation);
    // The first change only arms the panel.
    QVERIFY(panel.isVisible());
    // QTRY_VERIFY runs the event loop until arming shows, since it may not be set during sendEvent
    // itself.
    QTRY_VERIFY(panel.hideArmed());
    // While the panel itself is the active window it stays.
    QApplication::setActiveWindow(&panel);
    QApplication::sendEvent(&panel, &activation);
    QVERIFY(panel.isVisible());
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::sendEvent(&other, &activation);
    // Once armed, an activation change in another active window hides the panel.
    QVERIFY(!panel.isVisible());
}

void FontIconPickerTest::panelClosesWhenAnIconIsTaken()
{
    FontIconWidget panel;
    panel.show();
    FakeCefPage::of(panel.view())->callMethod(QStringLiteral("getImgDrag"), {QStringLiteral("star.png")});
    // Taking an icon, even by drag, hides a shown panel and still stores the picture.
    QVERIFY(!panel.isVisible());
    QCOMPARE(decodedIcon().pixelColor(0, 0), QColor(Qt::red));
}

TESSRA_TEST(FontIconPickerTest)
#include "FontIconPickerTest.moc"
