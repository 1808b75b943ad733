/*
 * Checks two pieces without starting the browser engine. QCefEnginePage::toUrl turns a view's
 * address into the URL the engine loads, and QCefOriginPolicy decides which pages and resources
 * may talk to the program. initTestCase builds a file tree in a temporary folder and registers two
 * of its folders and three web origins with the policy. The data-driven tests then probe that
 * single policy with addresses it should allow or refuse.
 */
#include "QCefEnginePage.h"
#include "QCefOriginPolicy.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// How a view's address becomes the engine's, and which addresses the origin
// rules let talk to the program; on files, without starting the engine.
class CefAddressTest : public QObject
{
    Q_OBJECT

private:
    // Removed together with its contents when the test object is destroyed.
    QTemporaryDir m_root;
    QCefOriginPolicy m_policy;

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    bool touch(const QString &relative)
    {
        // Parent folders are made first, since opening the file for writing does not create them.
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        // Opening for writing creates an empty file; its content is never read.
        return file.open(QIODevice::WriteOnly);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(touch("program/templatelabel/index.html"));
        QVERIFY(touch("program/fonticon/pc_icon.html"));
        // The tree places traps next to the allowed folders: a file beside them, a sibling folder
        // whose name starts with an allowed one, a link from inside to that outside file, and a
        // folder whose name ends in .html.
        QVERIFY(touch("program/secret.html"));
        QVERIFY(touch("program/templatelabelx/page.html"));
        QVERIFY(QFile::link(path("program/secret.html"), path("program/templatelabel/link.html")));
        QVERIFY(QDir().mkpath(path("program/templatelabel/folder.html")));
        m_policy.addLocalFolder(path("program/templatelabel"));
        m_policy.addLocalFolder(path("program/fonticon"));
        m_policy.addHttpsOrigin(QUrl("https://api.example.cloud:8443/api"));
        m_policy.addHttpsOrigin(QUrl("https://www.example.cloud/pc/login.html"));
        m_policy.addHttpsOrigin(QUrl("http://plain.example.cloud/"));
    }

    void localPathsKeepTheirRoute_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        // The route after # keeps its own ? and stays in the fragment rather than becoming a
        // query.
        QTest::newRow("route with query") << "/p/templatelabel/index.html#/quick-key?language=1"
                                          << "file:///p/templatelabel/index.html#/quick-key?language=1";
        QTest::newRow("query") << "/p/fonticon/pc_icon.html?type=0" << "file:///p/fonticon/pc_icon.html?type=0";
        // The space is kept in the path as written.
        QTest::newRow("a space") << "/p/my pages/a.html" << "file:///p/my pages/a.html";
        QTest::newRow("web address") << "https://www.example.cloud/a?b=1#c" << "https://www.example.cloud/a?b=1#c";
        QTest::newRow("resource") << "qrc:/xeditor/index.html" << "qrc:/xeditor/index.html";
        QTest::newRow("file url") << "file:///p/a.html" << "file:///p/a.html";
    }

    void localPathsKeepTheirRoute()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QCOMPARE(QCefEnginePage::toUrl(address), QUrl(url));
    }

    void onlyOurAddressesTalk_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        const QString program = "file://" + path("program");
        QTest::newRow("our page") << program + "/templatelabel/index.html#/quick-key" << true;
        QTest::newRow("the picker") << program + "/fonticon/pc_icon.html?type=1" << true;
        // Paths are judged after resolving .. and links, so a URL that starts in an allowed folder
        // can still be refused.
        QTest::newRow("by ../ out of the folder") << program + "/templatelabel/../secret.html" << false;
        QTest::newRow("a link out of the folder") << program + "/templatelabel/link.html" << false;
        // Folders are matched by whole path components, not by text prefix.
        QTest::newRow("a folder of a like name") << program + "/templatelabelx/page.html" << false;
        // Only existing files are allowed, not folders or missing paths.
        QTest::newRow("a folder, not a file") << program + "/templatelabel/folder.html" << false;
        QTest::newRow("a missing file") << program + "/templatelabel/none.html" << false;
        QTest::newRow("beside the folders") << program + "/secret.html" << false;
        QTest::newRow("compiled in") << "qrc:/xeditor/index.html" << true;
        // An https origin matches on scheme, host and port. The api origin needs port 8443, while
        // the page origin matches with port 443 written or omitted and with an upper-case host.
        QTest::newRow("configured server") << "https://api.example.cloud:8443/x.html" << true;
        QTest::newRow("server on another port") << "https://api.example.cloud/x.html" << false;
        QTest::newRow("page address") << "https://www.example.cloud/pc/other.html" << true;
        QTest::newRow("page address, port written") << "https://www.example.cloud:443/pc/other.html" << true;
        QTest::newRow("page address upper case") << "https://WWW.example.cloud/pc/other.html" << true;
        // Plain http is refused even for a host with an https origin, and an http address
        // registered as an origin allows nothing.
        QTest::newRow("plain http of a page host") << "http://www.example.cloud/pc/login.html" << false;
        QTest::newRow("an http page address adds nothing") << "https://plain.example.cloud/" << false;
        // A host that merely begins with a configured host is refused.
        QTest::newRow("a like host") << "https://www.example.cloud.evil/pc/login.html" << false;
        // Inline data and blank pages are refused as pages, although data URLs are accepted as
        // resources below.
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("blank") << "about:blank" << false;
    }

    void onlyOurAddressesTalk()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(m_policy.allowsPage(QUrl(url)), allowed);
    }

    void resourcesMayAlsoBeInline()
    {
        QVERIFY(m_policy.allowsResource(QUrl("data:image/png;base64,iVBORw0KGgo=")));
        // A host that was never registered is refused as a resource too.
        QVERIFY(!m_policy.allowsResource(QUrl("https://cdn.example.org/lib.js")));
    }

    void noChainPassesWithoutAConfiguredCa()
    {
        // With no certificate authority configured, even an empty chain is refused.
        QVERIFY(!m_policy.acceptsChain({}, "127.0.0.1"));
    }
};

TESSRA_TEST(CefAddressTest)
#include "CefAddressTest.moc"
