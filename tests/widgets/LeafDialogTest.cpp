/*
 * Drives the options dialog and the about box against the user option service of a freshly loaded
 * application context. Option tests open a dialog with four preset values, change combo boxes and
 * press Confirm or Cancel. They then read back the emitted option maps, the INI option file, the
 * service and the context's language value. Each test starts with the option file removed, so a
 * stored language of -1 means nothing was written. The about-box tests write or remove version.ini
 * and reload the context before building the widget, because the version line comes from that
 * context.
 */
#include "ABoutWidget.h"
#include "IUserOptionService.h"
#include "OptionsDialog.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

using OptionMap = QMap<QString, int>;

// The options dialog against the real user option service that VCore loads
// from the program's folder.
class OptionsDialogTest : public QObject
{
    Q_OBJECT

    QPointer<OptionsDialog> m_dialog;
    // Fetched again in init from the fresh context, so it always belongs to the current test's
    // context.
    IUserOptionService *m_userOptions = nullptr;

    QComboBox *list(const char *name) { return m_dialog->findChild<QComboBox *>(QLatin1String(name)); }

    void open(int language, int printOperate, int record, int unit)
    {
        // The pointer is a QPointer, so it becomes null once the dialog deletes itself on close;
        // confirm and the Cancel test wait for that.
        m_dialog = new OptionsDialog;
        m_dialog->setLanguage(language);
        m_dialog->setPrintOperate(printOperate);
        m_dialog->setPrintNumRecord(record);
        m_dialog->setUnitMeasurement(unit);
        m_dialog->show();
    }

    // Clicks Confirm and answers the emitted maps; the dialog is gone afterwards.
    QList<OptionMap> confirm()
    {
        // The spy must exist before the click, because the signal is emitted during it.
        QSignalSpy saves(m_dialog.data(), &OptionsDialog::onSaveBtnSignal);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")), Qt::LeftButton);
        QList<OptionMap> maps;
        for (const QList<QVariant> &arguments : saves)
            maps.append(arguments.at(0).value<OptionMap>());
        // QTRY_VERIFY returns from the enclosing function on failure, which only compiles in a
        // void function, so it runs inside a lambda here.
        [&] { QTRY_VERIFY(m_dialog.isNull()); }();
        return maps;
    }

    static int storedLanguage()
    {
        // A default of -1 means the option file has no language key.
        return QSettings(userOptionFile(), QSettings::IniFormat)
            .value(QStringLiteral("LANGUAGE/language"), -1)
            .toInt();
    }

private slots:
    void init()
    {
        // Registering the map type under this name lets QSignalSpy store the signal's
        // QMap<QString,int> argument.
        qRegisterMetaType<OptionMap>("QMap<QString,int>");
        // With the file removed, a stored language shows up only if the test's own Confirm wrote
        // it.
        QFile::remove(userOptionFile());
        IApplicationContext *context = freshContext();
        QVERIFY(context);
        m_userOptions =
            static_cast<IUserOptionService *>(context->QueryService("getUserOptionServiceInterface"));
        QVERIFY(m_userOptions);
    }

    // If the dialog has already closed, the QPointer is null and deleting it does nothing.
    void cleanup() { delete m_dialog; }

    void formHoldsTheFourListsAndTheirEntries()
    {
        open(1, 0, 0, 0);
        const QList<QPair<const char *, QStringList>> lists = {
            {"LanguageComboBox", {"简体中文", "English"}},
            {"printComBox", {"Print close", "Print not close"}},
            {"printQuantityComBox", {"Not Record", "Record"}},
            {"unitComBox", {"Metric (mm)", "Imperial (in)"}},
        };
        for (const auto &entry : lists) {
            QComboBox *combo = list(entry.first);
            QVERIFY2(combo, entry.first);
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            QCOMPARE(texts, entry.second);
            QCOMPARE(combo->minimumSize(), QSize(140, 40));
        }
        QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("label_8"))->text(),
                 QStringLiteral("Unit of Measurement:"));
        QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("titleName"))->text(),
                 QStringLiteral("Option"));
        QCOMPARE(m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->text(),
                 QStringLiteral("Cancel"));
        // Language code 1 selects the second entry.
        QCOMPARE(list("LanguageComboBox")->currentIndex(), 1);
        QVERIFY(m_dialog->testAttribute(Qt::WA_DeleteOnClose));
    }

    void confirmWithoutChangesEmitsNothing()
    {
        const int language = m_userOptions->getLanguage();
        open(1, 1, 0, 1);
        // Confirming the values the dialog opened with emits no map and writes no language.
        QVERIFY(confirm().isEmpty());
        QCOMPARE(storedLanguage(), -1);
        QCOMPARE(m_userOptions->getLanguage(), language);
    }

    void unitChangeEmitsAllFourAndLeavesTheLanguageAlone()
    {
        open(1, 0, 1, 0);
        list("unitComBox")->setCurrentIndex(1);
        const QList<OptionMap> maps = confirm();
        // Any change emits one map holding all four values. Only a language change is stored, so
        // the file stays without a language.
        QCOMPARE(maps.size(), 1);
        const OptionMap expected{
            {"language", 1}, {"printoperate", 0}, {"printnumrecord", 1}, {"unitmeasurement", 1}};
        QCOMPARE(maps.first(), expected);
        QCOMPARE(storedLanguage(), -1);
    }

    // A language change while the dialog is open keeps what the user chose
    // there and still reports it on Confirm.
    void openDuringALanguageChangeKeepsTheChoices()
    {
        open(1, 0, 1, 0);
        list("unitComBox")->setCurrentIndex(1);
        list("printComBox")->setCurrentIndex(1);
        QEvent change(QEvent::LanguageChange);
        // Retranslation must keep the chosen indices and must not add entries to the lists.
        QCoreApplication::sendEvent(m_dialog, &change);
        QCOMPARE(list("unitComBox")->currentIndex(), 1);
        QCOMPARE(list("printComBox")->currentIndex(), 1);
        QCOMPARE(list("LanguageComboBox")->currentIndex(), 1);
        QCOMPARE(list("unitComBox")->count(), 2);
        const QList<OptionMap> maps = confirm();
        QCOMPARE(maps.size(), 1);
        const OptionMap expected{
            {"language", 1}, {"printoperate", 1}, {"printnumrecord", 1}, {"unitmeasurement", 1}};
        QCOMPARE(maps.first(), expected);
    }

    void languageChangeGoesToTheUserOptionService_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("English to Chinese") << 1 << 0;
        QTest::newRow("Chinese to English") << 0 << 1;
    }

    void languageChangeGoesToTheUserOptionService()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        open(from, 0, 0, 0);
        list("LanguageComboBox")->setCurrentIndex(to);
        const QList<OptionMap> maps = confirm();
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps.first().value(QStringLiteral("language"), -1), to);
        // The new language reaches the option file, the service and the context's language value
        // alike.
        QCOMPARE(storedLanguage(), to);
        QCOMPARE(m_userOptions->getLanguage(), to);
        std::int32_t board = -1;
        QVERIFY(AppContextLoader::instance()->context()->getInt32("language", &board));
        QCOMPARE(board, to);
    }

    void codeWithoutEntryOpensUnselectedAndConfirmsChinese()
    {
        open(2, 0, 0, 0);
        // Code 2 has no entry in the two-item list, so nothing is selected; Confirm then reports
        // and stores 0.
        QCOMPARE(list("LanguageComboBox")->currentIndex(), -1);
        const QList<OptionMap> maps = confirm();
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps.first().value(QStringLiteral("language"), -1), 0);
        QCOMPARE(storedLanguage(), 0);
    }

    void languageCodesMapToEntries_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("back");
        // Entry indexes skip code 3. Codes 0 to 2 map straight across, and codes from 4 up shift
        // down by one, so 7 becomes entry 6. Code 3 and code 9 fall back to entry 0, which maps
        // back to code 0.
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("2") << 2 << 2 << 2;
        QTest::newRow("3 has none") << 3 << 0 << 0;
        QTest::newRow("4") << 4 << 3 << 4;
        QTest::newRow("7") << 7 << 6 << 7;
        QTest::newRow("9 outside") << 9 << 0 << 0;
    }

    void languageCodesMapToEntries()
    {
        QFETCH(int, code);
        QFETCH(int, entry);
        QFETCH(int, back);
        QCOMPARE(OptionsDialog::languageEntry(code), entry);
        QCOMPARE(OptionsDialog::languageCode(entry), back);
        // Entries outside the table, -1 and 7, also give code 0.
        QCOMPARE(OptionsDialog::languageCode(-1), 0);
        QCOMPARE(OptionsDialog::languageCode(7), 0);
    }

    void cancelOnlyCloses()
    {
        open(1, 0, 0, 0);
        list("LanguageComboBox")->setCurrentIndex(0);
        QSignalSpy saves(m_dialog.data(), &OptionsDialog::onSaveBtnSignal);
        // Cancel closes and deletes the dialog without emitting a map or storing the language
        // picked before it.
        QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn")), Qt::LeftButton);
        QTRY_VERIFY(m_dialog.isNull());
        QCOMPARE(saves.count(), 0);
        QCOMPARE(storedLanguage(), -1);
    }
};

TESSRA_TEST(OptionsDialogTest)

// The about box reads the program's version through the option service.
class ABoutWidgetTest : public QObject
{
    Q_OBJECT

    static QString labelText(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QLabel *>(QLatin1String(name))->text();
    }

private slots:
    void showsTheVersionFromVersionIni()
    {
        // The context is reloaded after writing the file, so the service reads the new version.
        writeProgramFile(QStringLiteral("version.ini"), "[VERSION]\r\nversion=3.4.5\r\n");
        QVERIFY(freshContext());
        QPointer<ABoutWidget> about = new ABoutWidget;
        // The label shows the file's version with a V prefix and has a height of 17.
        QCOMPARE(labelText(about, "versionLabel"), QStringLiteral("V3.4.5"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("versionLabel"))->height(), 17);
        QCOMPARE(labelText(about, "labelName"), QStringLiteral("Tessra"));
        QCOMPARE(labelText(about, "titleName"), QStringLiteral("About Tessra"));
        QVERIFY(
            labelText(about, "serverCompanyLabel").startsWith(QStringLiteral("Software service provider:")));
        // The provider line is as high and wide as its font needs.
        const QLabel *provider = about->findChild<QLabel *>(QStringLiteral("serverCompanyLabel"));
        // The provider label's minimum size is at least what its font needs for one line of its
        // text.
        QVERIFY(provider->minimumHeight() >= provider->fontMetrics().height());
        QVERIFY(provider->minimumWidth() >= provider->fontMetrics().horizontalAdvance(provider->text()));
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        about->show();
        // Closing deletes the box, so the QPointer becomes null.
        about->close();
        QTRY_VERIFY(about.isNull());
    }

    // An open box keeps its version and provider lines through a language change.
    void languageChangeKeepsTheContent()
    {
        writeProgramFile(QStringLiteral("version.ini"), "[VERSION]\r\nversion=3.4.5\r\n");
        QVERIFY(freshContext());
        ABoutWidget about;
        QEvent change(QEvent::LanguageChange);
        // After retranslation, the version and provider lines must still hold their values.
        QCoreApplication::sendEvent(&about, &change);
        QCOMPARE(labelText(&about, "versionLabel"), QStringLiteral("V3.4.5"));
        QVERIFY(
            labelText(&about, "serverCompanyLabel").startsWith(QStringLiteral("Software service provider:")));
        QCOMPARE(labelText(&about, "titleName"), QStringLiteral("About Tessra"));
    }

    void withoutVersionIniShowsTheDefault()
    {
        QFile::remove(programFilePath(QStringLiteral("version.ini")));
        QVERIFY(freshContext());
        ABoutWidget about;
        // Without the file, the default version V3.0.0 is shown.
        QCOMPARE(labelText(&about, "versionLabel"), QStringLiteral("V3.0.0"));
    }

    void withoutContextTheVersionLineStaysEmpty()
    {
        // With no context loaded there is no version to read, so the label stays empty while the
        // logo keeps its 72-pixel height.
        AppContextLoader::instance()->unload();
        ABoutWidget about;
        QCOMPARE(labelText(&about, "versionLabel"), QString());
        QCOMPARE(about.findChild<QLabel *>(QStringLiteral("logoLabel"))->height(), 72);
    }

    void logoFitsSeventyTwoPixels()
    {
        ABoutWidget about;
        const QPixmap logo =
            about.findChild<QLabel *>(QStringLiteral("logoLabel"))->pixmap(Qt::ReturnByValue);
        QVERIFY(!logo.isNull());
        QVERIFY(logo.width() <= 72 && logo.height() <= 72);
        // The logo is scaled to fit within 72 by 72, with at least one side reaching that bound.
        QVERIFY(logo.width() == 72 || logo.height() == 72);
    }
};

TESSRA_TEST(ABoutWidgetTest)
#include "LeafDialogTest.moc"
