/*
 * Checks ProfileIni, which reads strings and integers from INI files and writes or removes keys.
 * Read rows hold file contents, section, key and the value expected, with DEFAULT as the default;
 * write tests read the whole file back and compare it byte for byte. Each test writes its own file
 * into a temporary folder that lasts for the whole test case.
 */
#include "ProfileIni.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class ProfileIniTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::string writeFixture(const char *name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path.toStdString();
    }

private slots:
    void readsWithWindowsSemantics_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // CRLF line ends, spaces around key and value, and a key with an empty value.
        const QByteArray basic = "[Server]\r\nIP = host.example \r\nport=443\r\nempty=\r\n";
        QTest::newRow("trimmed value") << basic << "Server" << "IP" << "host.example";
        QTest::newRow("names ignore case") << basic << "server" << "ip" << "host.example";
        // A key that is present with an empty value yields an empty string, not the default.
        QTest::newRow("present but empty is empty") << basic << "server" << "empty" << "";
        QTest::newRow("missing key gives default") << basic << "server" << "base" << "DEFAULT";
        QTest::newRow("missing section gives default") << basic << "other" << "ip" << "DEFAULT";
        // Matching quotes are stripped after trimming and the spaces inside them kept; a lone
        // quote stays as part of the value.
        QTest::newRow("double quotes stripped") << QByteArray("[a]\nk=\"  x  \"\n") << "a" << "k" << "  x  ";
        QTest::newRow("single quotes stripped") << QByteArray("[a]\nk='y'\n") << "a" << "k" << "y";
        QTest::newRow("unmatched quote kept") << QByteArray("[a]\nk=\"y\n") << "a" << "k" << "\"y";
        QTest::newRow("first key wins") << QByteArray("[a]\nk=1\nk=2\n") << "a" << "k" << "1";
        // Only the first [a] section is searched, so j, set only in the second, falls back to the
        // default.
        QTest::newRow("first section wins") << QByteArray("[a]\nk=1\n[a]\nk=2\nj=3\n") << "a" << "j" << "DEFAULT";
        QTest::newRow("key in later section not seen") << QByteArray("[a]\n[b]\nk=1\n") << "a" << "k" << "DEFAULT";
        QTest::newRow("comment line ignored") << QByteArray("[a]\n;k=1\n") << "a" << "k" << "DEFAULT";
        QTest::newRow("equals inside value kept") << QByteArray("[a]\nurl=x?a=b\n") << "a" << "url" << "x?a=b";
        QTest::newRow("utf-8 value") << QByteArray("[a]\nname=标签\n") << "a" << "name" << QString::fromUtf8("标签");
    }

    void readsWithWindowsSemantics()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const std::string file = writeFixture("read.ini", content);
        const std::string value =
            platform::ProfileIni::getString(file, section.toStdString(), key.toStdString(), "DEFAULT");
        QCOMPARE(QString::fromStdString(value), expected);
    }

    void missingFileGivesTrimmedDefault()
    {
        // The default is trimmed too: def with trailing spaces comes back as def.
        QCOMPARE(platform::ProfileIni::getString(m_dir.filePath("none.ini").toStdString(), "a", "b", "def  "),
                 std::string("def"));
    }

    void valuesAreCutTo1023Characters()
    {
        const QByteArray longValue(3000, 'x');
        const std::string file = writeFixture("long.ini", "[a]\nk=" + longValue + "\n");
        // 3000 ASCII characters come back as exactly 1023.
        QCOMPARE(platform::ProfileIni::getString(file, "a", "k", "").size(), size_t(1023));
        // A cut never splits a multi-byte character.
        QByteArray chinese;
        for (int i = 0; i < 1100; ++i)
            chinese += "标";
        const std::string wide = writeFixture("wide.ini", "[a]\nk=" + chinese + "\n");
        // Counted as a QString, 1023 means 1023 whole characters (3069 bytes of UTF-8), so the
        // limit counts characters, not bytes.
        QCOMPARE(QString::fromStdString(platform::ProfileIni::getString(wide, "a", "k", "")).size(), 1023);
    }

    void integersReadLeadingDigits_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("plain") << QByteArray("443") << 443LL;
        // Only leading digits count: 12abc gives 12, abc gives 0, and 70000 is not cut to 16 bits;
        // a missing key gives the default 99.
        QTest::newRow("leading digits") << QByteArray("12abc") << 12LL;
        QTest::newRow("not a number") << QByteArray("abc") << 0LL;
        QTest::newRow("negative") << QByteArray("-5") << -5LL;
        QTest::newRow("above 16 bits") << QByteArray("70000") << 70000LL;
        QTest::newRow("spaces around") << QByteArray("  8  ") << 8LL;
    }

    void integersReadLeadingDigits()
    {
        QFETCH(QByteArray, value);
        QFETCH(qlonglong, expected);
        const std::string file = writeFixture("int.ini", "[a]\nn=" + value + "\n");
        QCOMPARE(platform::ProfileIni::getInt(file, "a", "n", 99), expected);
        QCOMPARE(platform::ProfileIni::getInt(file, "a", "missing", 99), 99LL);
    }

    void writeCreatesUpdatesAndKeepsOtherLines()
    {
        const std::string file = m_dir.filePath("write.ini").toStdString();
        // Section and key names match without regard to case and the first spelling written stays:
        // later writes to language land in [LANGUAGE]. New keys go at the end of their section,
        // new sections at the end of the file, and a new file uses LF line ends.
        QVERIFY(platform::ProfileIni::writeString(file, "LANGUAGE", "language", "1"));
        QCOMPARE(platform::ProfileIni::getInt(file, "language", "LANGUAGE", 7), 1LL);
        QVERIFY(platform::ProfileIni::writeString(file, "SAVEPATH", "savepath", "0"));
        QVERIFY(platform::ProfileIni::writeString(file, "language", "language", "0"));
        QVERIFY(platform::ProfileIni::writeString(file, "LANGUAGE", "other", "x"));
        QFile read(QString::fromStdString(file));
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), QByteArray("[LANGUAGE]\nlanguage=0\nother=x\n[SAVEPATH]\nsavepath=0\n"));
    }

    void writeKeepsCrlfCommentsAndMode()
    {
        const std::string file = writeFixture("crlf.ini", "; settings\r\n[a]\r\nk=1\r\n\r\n[b]\r\nj=2\r\n");
        ::chmod(file.c_str(), 0600);
        // The new key goes after the section's last key and before the blank line, with a CRLF end
        // like its neighbours; the comment line and the 0600 mode stay.
        QVERIFY(platform::ProfileIni::writeString(file, "a", "n", "5"));
        QFile read(QString::fromStdString(file));
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), QByteArray("; settings\r\n[a]\r\nk=1\r\nn=5\r\n\r\n[b]\r\nj=2\r\n"));
        struct stat st;
        QCOMPARE(::stat(file.c_str(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void nullValueRemovesKey()
    {
        const std::string file = writeFixture("remove.ini", "[a]\nk=1\nj=2\n");
        // A null value removes the key, matched without regard to case, and leaves the other keys.
        QVERIFY(platform::ProfileIni::writeString(file, "A", "K", nullptr));
        QCOMPARE(platform::ProfileIni::getString(file, "a", "k", "gone"), std::string("gone"));
        QCOMPARE(platform::ProfileIni::getString(file, "a", "j", ""), std::string("2"));
    }

    void writeIntoMissingFolderFails()
    {
        const std::string file = m_dir.filePath("no/such/folder/x.ini").toStdString();
        // No folders are made: the write fails and leaves no file behind.
        QVERIFY(!platform::ProfileIni::writeString(file, "a", "k", "1"));
        QVERIFY(!QFile::exists(QString::fromStdString(file)));
    }
};

TESSRA_TEST(ProfileIniTest)
#include "ProfileIniTest.moc"
