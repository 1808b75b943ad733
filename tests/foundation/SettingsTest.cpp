/*
 * Checks that IOManager reads and writes the program's INI settings files in its data folder. The
 * checks include the value each key gives when its file is missing and when only the key is
 * missing, the company token taken from the clipboard, paper settings kept in memory, and a data
 * folder that cannot be used. readers() maps a file/section/key string to a lambda that reads the
 * value through the IOManager call the program uses. defaultsOfEveryKey looks each table row up in
 * that map, so the table and the map must use identical strings. init() empties the settings
 * folder before each test, while the IOManager singleton lasts across tests.
 */
#include "ClipboardProc.h"
#include "SettingsFixture.h"
#include "TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <functional>
#include <unistd.h>

namespace {

using Reader = std::function<QVariant()>;

IOManager *io()
{
    return IOManager::instance();
}

// Each value read through the operation the program uses for it.
QMap<QString, Reader> readers()
{
    return {
        {"option.ini/LANGUAGE/language", [] { return QVariant(io()->readOptionConfig().language); }},
        {"option.ini/SAVEPATH/savepath", [] { return QVariant(io()->readOptionConfig().savepath); }},
        {"option.ini/PRINTOPERATE/printoperate",
         [] { return QVariant(io()->readOptionConfig().printoperate); }},
        {"option.ini/PRINTNUMRECORD/printnumrecord",
         [] { return QVariant(io()->readOptionConfig().printnumrecord); }},
        {"option.ini/PRINTTABLECHECKED/printtablechecked",
         [] { return QVariant(io()->readOptionConfig().printtablechecked); }},
        {"option.ini/UNITMEASUREMENT/unitMeasurement",
         [] { return QVariant(io()->readOptionConfig().unitMeasurement); }},
        {"config.ini/FILEPATH/openfilepath",
         [] {
             // The folder getters answer what IOManager last loaded, so config.ini is read again
             // before each getter.
             io()->readFilePathConfig();
             return QVariant(io()->openFilePath());
         }},
        {"config.ini/FILEPATH/savefilepath",
         [] {
             io()->readFilePathConfig();
             return QVariant(io()->saveFilePath());
         }},
        {"config.ini/FILEPATH/databasefilepath",
         [] {
             io()->readFilePathConfig();
             return QVariant(io()->databaseFilePath());
         }},
        {"config.ini/FILEPATH/defaultimagepath",
         [] {
             io()->readFilePathConfig();
             return QVariant(io()->defaultImagePath());
         }},
        {"config.ini/FILEPATH/defaultpdfpath",
         [] {
             io()->readFilePathConfig();
             return QVariant(io()->defaultPdfPath());
         }},
        {"install.ini/INSTALL/install", [] { return QVariant(io()->readInstallFlag()); }},
        {"install.ini/Company/key", [] { return QVariant(io()->readCompanyKey()); }},
        {"wndInfo.ini/WNDINFO/wndtype", [] { return QVariant(io()->readWindowInfo().wndtype); }},
        {"wndInfo.ini/WNDINFO/wndwidth", [] { return QVariant(io()->readWindowInfo().wndwidth); }},
        {"wndInfo.ini/WNDINFO/wndheight", [] { return QVariant(io()->readWindowInfo().wndheight); }},
        {"wndInfo.ini/PRINTVIEWWNDINFO/wndheight", [] { return QVariant(io()->readPrintViewHeight()); }},
        {"userinfo.ini/USERINFO/token", [] { return QVariant(io()->readUserInfo().token); }},
        {"userinfo.ini/USERINFO/username", [] { return QVariant(io()->readUserInfo().username); }},
        {"userinfo.ini/USERINFO/userphoto", [] { return QVariant(io()->readUserInfo().userphoto); }},
        {"userinfo.ini/USERINFO/userid", [] { return QVariant(io()->readUserInfo().userid); }},
        {"userinfo.ini/USERINFO/userPhoneNo", [] { return QVariant(io()->readUserInfo().phone); }},
        {"version.ini/VERSION/version", [] { return QVariant(io()->readVersionConfig()); }},
        {"cipher.ini/CIPHER/documentkey", [] { return QVariant(QString(io()->documentKey())); }},
        {"cipher.ini/CIPHER/requestkey", [] { return QVariant(QString(io()->fallbackRequestKey())); }},
    };
}

// The config.ini folders answer the held folder when their file is missing.
const QString heldFolder = "/held/folder/";

// Sets a known held value for a config.ini folder key before the test deletes the file.
void holdFolder(const QString &section, const QString &key)
{
    // Only the FILEPATH section has held folders; keys in any other section return untouched.
    if (section != "FILEPATH")
        return;
    static const QMap<QString, void (IOManager::*)(const QString &)> writers{
        {"openfilepath", &IOManager::writeOpenFilePath},
        {"savefilepath", &IOManager::writeSaveFilePath},
        {"databasefilepath", &IOManager::writeDatabaseFilePath},
        {"defaultimagepath", &IOManager::writeDefaultImagePath},
        {"defaultpdfpath", &IOManager::writeDefaultPdfPath},
    };
    (io()->*writers.value(key))(heldFolder);
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { SettingsFixture::clear(); }

    void heldFoldersStartInTheDocumentsFolder()
    {
        // The first test to touch the singleton sees its construction.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/";
        QCOMPARE(io()->openFilePath(), documents);
        QCOMPARE(io()->saveFilePath(), documents);
        QCOMPARE(io()->databaseFilePath(), documents);
        // Unlike the other folders, the default image folder starts empty.
        QCOMPARE(io()->defaultImagePath(), QString());
        QCOMPARE(io()->defaultPdfPath(), documents);
    }

    void settingsLiveInTheProgramsDataFolder()
    {
        // The settings folder is the XDG data folder followed by the application name.
        QCOMPARE(SettingsFixture::folder(), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + "/" +
                                                QCoreApplication::applicationName());
        // Any write creates its file on demand.
        io()->writeOptionConfig(0, 0, 0, 0, 0, 0);
        QVERIFY(QFile::exists(SettingsFixture::file("option.ini")));
    }

    void defaultsOfEveryKey_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("whenFileMissing"); // invalid: the held folder stays
        QTest::addColumn<QVariant>("whenKeyMissing");
        const QVariant held;
        const QVariant empty = QString();
        // Each row gives the value read when the file is missing and the value read when the file
        // exists without the key. LANGUAGE and SAVEPATH give 1 without a file but 0 without the
        // key, and version gives 3.0.0 only when the file is missing.
        const struct
        {
            const char *file, *section, *key;
            QVariant whenFileMissing, whenKeyMissing;
        } table[] = {
            {"option.ini", "LANGUAGE", "language", 1, 0},
            {"option.ini", "SAVEPATH", "savepath", 1, 0},
            {"option.ini", "PRINTOPERATE", "printoperate", 0, 0},
            {"option.ini", "PRINTNUMRECORD", "printnumrecord", 0, 0},
            {"option.ini", "PRINTTABLECHECKED", "printtablechecked", 0, 0},
            {"option.ini", "UNITMEASUREMENT", "unitMeasurement", 0, 0},
            {"config.ini", "FILEPATH", "openfilepath", held, empty},
            {"config.ini", "FILEPATH", "savefilepath", held, empty},
            {"config.ini", "FILEPATH", "databasefilepath", held, empty},
            {"config.ini", "FILEPATH", "defaultimagepath", held, empty},
            {"config.ini", "FILEPATH", "defaultpdfpath", held, empty},
            {"install.ini", "INSTALL", "install", empty, empty},
            {"install.ini", "Company", "key", empty, empty},
            {"wndInfo.ini", "WNDINFO", "wndtype", 0, 0},
            {"wndInfo.ini", "WNDINFO", "wndwidth", 0, 0},
            {"wndInfo.ini", "WNDINFO", "wndheight", 0, 0},
            {"wndInfo.ini", "PRINTVIEWWNDINFO", "wndheight", 0, 0},
            {"userinfo.ini", "USERINFO", "token", empty, empty},
            {"userinfo.ini", "USERINFO", "username", empty, empty},
            {"userinfo.ini", "USERINFO", "userphoto", empty, empty},
            {"userinfo.ini", "USERINFO", "userid", empty, empty},
            {"userinfo.ini", "USERINFO", "userPhoneNo", empty, empty},
            {"version.ini", "VERSION", "version", QString("3.0.0"), empty},
            {"cipher.ini", "CIPHER", "documentkey", QString("9e3f0c7a2d6b8f41"), QString("9e3f0c7a2d6b8f41")},
            {"cipher.ini", "CIPHER", "requestkey", QString("7c1e8a24-b9f3-41"), QString("7c1e8a24-b9f3-41")},
        };
        for (const auto &row : table) {
            // The row name is the same file/section/key string that readers() uses, so a failure
            // names the key.
            QTest::newRow(qPrintable(QString("%1/%2/%3").arg(row.file, row.section, row.key)))
                << row.file << row.section << row.key << row.whenFileMissing << row.whenKeyMissing;
        }
    }

    void defaultsOfEveryKey()
    {
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QVariant, whenFileMissing);
        QFETCH(QVariant, whenKeyMissing);
        // A key that is not in the map gives an empty std::function, which QVERIFY(read) catches.
        const Reader read = readers().value(file + "/" + section + "/" + key);
        QVERIFY(read);

        // The held folder is pinned before the file is removed, because FILEPATH reads with no
        // file answer it.
        holdFolder(section, key);
        QFile::remove(SettingsFixture::file(file));
        const QVariant missingFile = read();
        // toString on both sides lets numbers and strings compare alike, for example int 1 against
        // 1.
        QCOMPARE(missingFile.toString(), whenFileMissing.isValid() ? whenFileMissing.toString() : heldFolder);

        // A file containing only an unrelated section tests the missing-key default.
        SettingsFixture::writeText(SettingsFixture::file(file), "[OTHER]\nunrelated=7\n");
        QCOMPARE(read().toString(), whenKeyMissing.toString());
    }

    void storedValuesAreReadBack()
    {
        // The arguments follow the order in which the fields are read back below, and a value of 3
        // is stored as is.
        io()->writeOptionConfig(0, 2, 1, 1, 3, 1);
        const OptionConfig options = io()->readOptionConfig();
        QCOMPARE(options.language, 0);
        QCOMPARE(options.savepath, 2);
        QCOMPARE(options.printoperate, 1);
        QCOMPARE(options.printnumrecord, 1);
        QCOMPARE(options.printtablechecked, 3);
        QCOMPARE(options.unitMeasurement, 1);

        // The braces give wndtype, wndwidth and wndheight in that order.
        io()->writeWindowInfo({1, 1200, 900});
        io()->writePrintViewHeight(420);
        QCOMPARE(io()->readWindowInfo().wndwidth, 1200);
        QCOMPARE(io()->readWindowInfo().wndheight, 900);
        // The print-view height lives in its own section, and writing it leaves WNDINFO/wndheight
        // at 900.
        QCOMPARE(io()->readPrintViewHeight(), 420);
        QCOMPARE(io()->readWindowInfo().wndtype, 1);

        io()->writeDefaultPdfPath("/data/pdf/");
        io()->writeOpenFilePath("/data/open/");
        // After the writes, the folders are checked through a reread and also directly in the file
        // through QSettings.
        io()->readFilePathConfig();
        QCOMPARE(io()->defaultPdfPath(), QString("/data/pdf/"));
        QCOMPARE(io()->openFilePath(), QString("/data/open/"));
        QCOMPARE(QSettings(SettingsFixture::file("config.ini"), QSettings::IniFormat)
                     .value("FILEPATH/defaultpdfpath")
                     .toString(),
                 QString("/data/pdf/"));
    }

    void anOptionFileWithOnlyTheLanguageReadsZeroForTheRest()
    {
        SettingsFixture::writeText(SettingsFixture::file("option.ini"), "[LANGUAGE]\nlanguage=1\n");
        const OptionConfig options = io()->readOptionConfig();
        QCOMPARE(options.language, 1);
        // Keys missing from an existing file read 0, unlike the 1 that savepath gives when the
        // file itself is missing.
        QCOMPARE(options.savepath, 0);
    }

    void theInstallFlagIsAlwaysPc()
    {
        io()->writeInstallFlag();
        QCOMPARE(io()->readInstallFlag(), QString("pc"));
        QCOMPARE(QSettings(SettingsFixture::file("install.ini"), QSettings::IniFormat)
                     .value("INSTALL/install")
                     .toString(),
                 QString("pc"));
    }

    void aMissingVersionFileIsWrittenWithTheDefault()
    {
        QCOMPARE(io()->readVersionConfig(), QString("3.0.0"));
        // Reading a missing version file also writes it with the default.
        QVERIFY(SettingsFixture::readText(SettingsFixture::file("version.ini")).contains("version=3.0.0"));
        // Of another length: QSettings knows a file it wrote by size and time, and
        // this rewrite comes within the same millisecond.
        SettingsFixture::writeText(SettingsFixture::file("version.ini"), "[VERSION]\nversion=3.2.10\n");
        QCOMPARE(io()->readVersionConfig(), QString("3.2.10"));
    }

    void aDocumentKeySettingThatIsNotSixteenAsciiCharactersIsIgnored_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("used");
        QTest::newRow("sixteen characters") << "0123456789abcdef"
                                            << "0123456789abcdef";
        QTest::newRow("too short") << "short"
                                   << "9e3f0c7a2d6b8f41";
        QTest::newRow("too long") << "0123456789abcdef0"
                                  << "9e3f0c7a2d6b8f41";
        // Sixteen characters, but the last is not ASCII, so this key is also rejected.
        QTest::newRow("not ASCII") << QString::fromUtf8("0123456789abcde中") << "9e3f0c7a2d6b8f41";
    }

    void aDocumentKeySettingThatIsNotSixteenAsciiCharactersIsIgnored()
    {
        QFETCH(QString, configured);
        QFETCH(QString, used);
        {
            // The inner block destroys the QSettings, which writes the value to the file before
            // IOManager reads it.
            QSettings settings(SettingsFixture::file("cipher.ini"), QSettings::IniFormat);
            settings.setValue("CIPHER/documentkey", configured);
        }
        QCOMPARE(QString(io()->documentKey()), used);
    }

    void aCompanyTokenIsTakenFromTheClipboard()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QString token = QString::fromUtf8("☼company-42☼");
        // Marked text that spans two lines is not taken as a token.
        clipboard->setText(QString::fromUtf8("☼two\nlines☼"));
        QCOMPARE(ClipboardProc::getInstance().readCompanyToken(), QString());
        clipboard->setText(token);
        QCOMPARE(ClipboardProc::getInstance().readCompanyToken(), token);
        // Reading a token also keeps it where readCompanyKey finds it.
        QCOMPARE(io()->readCompanyKey(), token);
        clipboard->setText("plain text");
        QCOMPARE(ClipboardProc::getInstance().readCompanyToken(), token); // the kept token stays
        // Markers with nothing between them do not make a token.
        QVERIFY(!ClipboardProc::isCompanyToken(QString::fromUtf8("☼☼")));
    }

    void paperSettingsAreHeldInMemoryOnly()
    {
        PaperProperty paper;
        paper.w = 60;
        paper.bgcolor = "#000000";
        paper.backgroundImage = QImage(4, 4, QImage::Format_RGB32);
        paper.backgroundImage.fill(Qt::red);
        io()->setPaperProperty(paper);
        // The value read back must equal what was set and differ from a default PaperProperty.
        QVERIFY(io()->getPaperProperty() == paper);
        QVERIFY(io()->getPaperProperty() != PaperProperty());
        // No file appears in the settings folder, so paper settings are never written to disk.
        QVERIFY(QDir(SettingsFixture::folder()).entryList(QDir::Files).isEmpty());
    }

    // A folder that cannot be used as one: every read answers the defaults and
    // no write crashes.
    void anUnusableSettingsFolderGivesTheDefaults()
    {
        const QString path = dataLocation();
        QDir(path).removeRecursively();
        // A plain file takes the folder's place, so nothing can be created inside it.
        SettingsFixture::writeText(path, "not a folder");
        io()->writeOptionConfig(0, 0, 1, 1, 1, 1);
        const OptionConfig options = io()->readOptionConfig();
        // The earlier write did not land: the reads give the missing-file defaults of 1, 1 and 0.
        QCOMPARE(options.language, 1);
        QCOMPARE(options.savepath, 1);
        QCOMPARE(options.printoperate, 0);
        QCOMPARE(io()->readWindowInfo().wndtype, 0);
        QCOMPARE(io()->readRecentFiles(), QByteArray());
        // Removes the plain file that stood in for the folder.
        QFile::remove(path);
    }

    void anUnreadableSettingsFolderGivesTheDefaults()
    {
        // The superuser ignores permission bits, so the test cannot make the folder unreadable and
        // is skipped.
        if (::geteuid() == 0)
            QSKIP("the superuser reads every folder");
        io()->writeOptionConfig(0, 0, 1, 1, 1, 1);
        const QString path = dataLocation();
        // With every permission bit cleared, the folder cannot be listed or entered, so the read
        // finds no file.
        QFile::setPermissions(path, QFileDevice::Permissions());
        const OptionConfig options = io()->readOptionConfig();
        // Permissions are restored before the checks, because a failing QCOMPARE returns at once
        // and would leave the folder locked for later tests.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The read gave the missing-file defaults, not the 0s that were written before.
        QCOMPARE(options.language, 1);
        QCOMPARE(options.savepath, 1);
        QCOMPARE(options.printoperate, 0);
    }
};

TESSRA_TEST(SettingsTest)
#include "SettingsTest.moc"
