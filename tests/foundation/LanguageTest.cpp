/*
 * Switches the program's language through OptionManager and checks one translated string from each
 * of three catalogues: Qt's own, the program's, and the widgets'. The three free functions each
 * look up one known string in its context through QCoreApplication::translate. cleanup() sets
 * English after every test, so each test starts from English. LanguageWatcher counts, through an
 * event filter, the LanguageChange events a window receives.
 */
#include "MessageWidget.h"
#include "OptionManager.h"
#include "TestRegistry.h"
#include "TitleWidget.h"

#include <QCoreApplication>
#include <QTest>

namespace {

QString qtCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

QString programAlign()
{
    return QCoreApplication::translate("ImageHelper", "Align");
}

QString widgetsConfirm()
{
    return QCoreApplication::translate("MessageWidget", "Confirm");
}

// Counts the language changes a window is told about.
class LanguageWatcher : public QObject
{
public:
    int changes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        // Returning false lets the event go on to the window, so the window still retranslates.
        return false;
    }
};

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

    void checkEnglish()
    {
        QCOMPARE(qtCancel(), QString("Cancel"));
        QCOMPARE(programAlign(), QString("Align"));
        QCOMPARE(widgetsConfirm(), QString("Confirm"));
    }

private slots:
    // Stops early when a translation file is missing from the program's translation folder, with a
    // message saying what the file belongs to.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(OptionManager::programTranslationFolder() + "/qt_zh_CN.qm"),
                 "qttranslations5-l10n");
        QVERIFY2(QFile::exists(OptionManager::programTranslationFolder() + "/zh_cn.qm"),
                 "the program's translation");
        QVERIFY(QFile::exists(OptionManager::programTranslationFolder() + "/widgets.qm"));
    }

    void cleanup() { OptionManager::instance()->setLanguage(OptionManager::english); }

    void chineseInstallsQtsAndTheProgramsTranslations()
    {
        checkEnglish();
        OptionManager::instance()->setLanguage(OptionManager::chinese);
        QCOMPARE(qtCancel(), QString::fromUtf8("取消"));
        QCOMPARE(programAlign(), QString::fromUtf8("对齐"));
        QCOMPARE(widgetsConfirm(), QString::fromUtf8("确定"));
    }

    // Switching twice must not leave a second set behind that English cannot remove.
    void switchingBackToEnglishRemovesEveryTranslator()
    {
        OptionManager::instance()->setLanguage(OptionManager::chinese);
        OptionManager::instance()->setLanguage(OptionManager::chinese);
        OptionManager::instance()->setLanguage(OptionManager::english);
        checkEnglish();
    }

    void otherCodesShowEnglish_data()
    {
        QTest::addColumn<int>("language");
        // Any code other than the Chinese constant, including out-of-range ones, must give
        // English.
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
        QTest::newRow("1") << 1;
    }

    void otherCodesShowEnglish()
    {
        QFETCH(int, language);
        // The test starts from Chinese, so English has to be actively restored by the next call.
        OptionManager::instance()->setLanguage(OptionManager::chinese);
        OptionManager::instance()->setLanguage(language);
        checkEnglish();
    }

    void windowsAreToldAndRetranslate()
    {
        // The message box is a shared instance, so the filter is removed at the end to keep later
        // tests from feeding the watcher.
        MessageWidget *box = MessageWidget::instance();
        box->setMessage("text", 3);
        auto *title = box->findChild<TitleWidget *>("titleWidget");
        QVERIFY(title);
        QCOMPARE(title->titleText(), QString("Warning"));
        LanguageWatcher watcher;
        box->installEventFilter(&watcher);
        OptionManager::instance()->setLanguage(OptionManager::chinese);
        QTRY_COMPARE(title->titleText(),
                     QString::fromUtf8("警告")); // windows hear of it through posted events
        // At least one LanguageChange reached the box; more than one is allowed.
        QVERIFY(watcher.changes >= 1);
        OptionManager::instance()->setLanguage(OptionManager::english);
        QTRY_COMPARE(title->titleText(), QString("Warning"));
        box->removeEventFilter(&watcher);
    }
};

TESSRA_TEST(LanguageTest)
#include "LanguageTest.moc"
