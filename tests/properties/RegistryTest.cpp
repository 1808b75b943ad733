/*
 * Checks the ItemManager singleton's registry of property labels and combo box choices. It covers
 * a label for each known key, empty results for unknown keys, the sizes and end entries of the
 * lists, density texts that depend on the printer resolution, font family matching and date and
 * time formats that depend on the document version. The translation test compiles a small TS file
 * with lrelease, installs the translator, calls retranslate and checks which texts change. It then
 * removes the translator and retranslates, so the shared singleton goes back to its untranslated
 * texts for the other slots.
 */
#include "ItemManager.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// These 54 keys must each have a non-empty label; they are also collected into a set and counted,
// which catches a repeated key.
const char *const kLabelledKeys[] = {
    "linetype",   "linewidth",     "pattern",        "addorsub",   "repeat",      "interval",      "preview",
    "sharefield", "promptname",    "memory",         "dateformat", "year",        "month",         "day",
    "timeformat", "hour",          "minute",         "second",     "fontfamily",  "fontsize",      "fontbius",
    "barcodetype", "qrcodetype",   "textalignment",  "barcodealignment", "maskcontent", "addbarcode", "addtype",
    "radius",     "mirrorblack",   "fontletterspacing", "linespacing", "stretch",  "textposition",  "rect",
    "imagewidget", "richtextbutton", "fill",         "lineAngle",  "lineLength",  "textoffset",    "density",
    "checkcode",  "bearerbar",     "thickness",      "quietzone",  "tablelinewidth", "row",        "column",
    "symbolversion", "level",      "encodemode",     "maskcharacter", "hidelanding"};

// A Chinese translation of a few of the registry's texts, compiled by lrelease.
const char kTranslation[] = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ItemManager</name>
    <message><source>Width</source><translation>宽度</translation></message>
    <message><source>Shared Field</source><translation>共享字段</translation></message>
    <message><source>custom</source><translation>自定义</translation></message>
    <message><source>Constant</source><translation>固定</translation></message>
    <message><source>automatic</source><translation>自动</translation></message>
    <message><source>Rectangl</source><translation>矩形</translation></message>
</context>
</TS>
)";

// lrelease is searched for on PATH first, and the fixed path is used only when it is not found
// there.
QString lreleaseProgram()
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
    return path.isEmpty() ? QStringLiteral("/usr/lib/qt5/bin/lrelease") : path;
}

} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyHasItsLabel()
    {
        const ItemManager *manager = ItemManager::getInstance();
        QSet<QString> keys;
        for (const char *key : kLabelledKeys) {
            keys.insert(QLatin1String(key));
            QVERIFY2(!manager->getPropertyName(QLatin1String(key)).isEmpty(), key);
        }
        QCOMPARE(keys.size(), 54);
        // linewidth and tablelinewidth share one label, and both get the same translation later.
        QCOMPARE(manager->getPropertyName("linewidth"), manager->getPropertyName("tablelinewidth"));
        QCOMPARE(manager->getPropertyName("dateformat"), QStringLiteral("Format"));
        QCOMPARE(manager->getPropertyName("barcodealignment"), QStringLiteral("Align"));
        QCOMPARE(manager->getPropertyName("lineLength"), QStringLiteral("line Length"));
        // textlist has no label, and an unknown key gives an empty label, an empty text list and
        // an empty icon list.
        QVERIFY(manager->getPropertyName("textlist").isEmpty());
        QVERIFY(manager->getPropertyName("nosuchkey").isEmpty());
        QVERIFY(manager->getComboBoxTexts("nosuchkey").isEmpty());
        QVERIFY(manager->getComboBoxIcons("nosuchkey").isEmpty());
    }

    void aLanguageChangeRenewsLabelsAndTranslatedChoices()
    {
        QTemporaryDir dir;
        const QString ts = dir.filePath("zh.ts");
        const QString qm = dir.filePath("zh.qm");
        QFile file(ts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kTranslation);
        file.close();
        QProcess lrelease;
        lrelease.start(lreleaseProgram(), {ts, "-qm", qm});
        // lrelease gets up to 30 seconds and must exit with code 0 before the .qm file is loaded.
        QVERIFY(lrelease.waitForFinished(30000));
        QCOMPARE(lrelease.exitCode(), 0);

        ItemManager *manager = ItemManager::getInstance();
        // These lists are saved untranslated so that they can be compared after retranslate.
        const QStringList sizes = manager->getComboBoxTexts("fontsize");
        const QStringList lineTypes = manager->getComboBoxTexts("linetype");
        const QStringList dates = manager->getComboBoxTexts("dateformat");
        const QStringList versions = manager->getComboBoxTexts("symbolversion");
        QTranslator translator;
        QVERIFY(translator.load(qm));
        QCoreApplication::installTranslator(&translator);
        // Installing the translator does not change the registry by itself; retranslate has to be
        // called before the labels change.
        manager->retranslate();
        QCOMPARE(manager->getPropertyName("linewidth"), QStringLiteral("宽度"));
        QCOMPARE(manager->getPropertyName("tablelinewidth"), QStringLiteral("宽度"));
        QCOMPARE(manager->getPropertyName("sharefield"), QStringLiteral("共享字段"));
        QCOMPARE(manager->getComboBoxTexts("density").last(), QStringLiteral("自定义"));
        // The density list at 300 dpi ends with the same translated custom entry as the default
        // list.
        QCOMPARE(manager->getComboBoxTexts("density", 300).last(), QStringLiteral("自定义"));
        QCOMPARE(manager->getComboBoxTexts("datasourcelist").first(), QStringLiteral("固定"));
        QCOMPARE(manager->getComboBoxTexts("bearerbar").at(1), QStringLiteral("矩形"));
        QCOMPARE(manager->getSymbolVersions().first(), QStringLiteral("自动"));
        // The font size, line type and date format lists come out the same after translation. The
        // symbol version list differs only in its first entry.
        QCOMPARE(manager->getComboBoxTexts("fontsize"), sizes);
        QCOMPARE(manager->getComboBoxTexts("linetype"), lineTypes);
        QCOMPARE(manager->getComboBoxTexts("dateformat"), dates);
        QCOMPARE(manager->getComboBoxTexts("symbolversion").mid(1), versions.mid(1));

        QCoreApplication::removeTranslator(&translator);
        // Removing the translator and calling retranslate again restores the untranslated texts.
        manager->retranslate();
        QCOMPARE(manager->getPropertyName("linewidth"), QStringLiteral("Width"));
        QCOMPARE(manager->getComboBoxTexts("density").last(), QStringLiteral("custom"));
    }

    // Each resolution is given both in dots per millimetre and in dpi (8 and 203, 12 and 300), and
    // both forms must give the same texts: millimetres for the first pair, mils for the second.
    void densitiesFollowThePrinterResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("twentieth");
        QTest::newRow("8 dots/mm") << 8 << "0.13mm" << "2.50mm";
        QTest::newRow("203 dpi") << 203 << "0.13mm" << "2.50mm";
        QTest::newRow("12 dots/mm") << 12 << "3.33mil" << "66.67mil";
        QTest::newRow("300 dpi") << 300 << "3.33mil" << "66.67mil";
    }

    void densitiesFollowThePrinterResolution()
    {
        QFETCH(int, dpi);
        QFETCH(QString, first);
        QFETCH(QString, twentieth);
        const ItemManager *manager = ItemManager::getInstance();
        const QStringList texts = manager->getComboBoxTexts("density", dpi);
        // There are 21 entries: 20 densities, with the twentieth at index 19, and custom last. All
        // 21 icons are empty.
        QCOMPARE(texts.size(), 21);
        QCOMPARE(texts.first(), first);
        QCOMPARE(texts.at(19), twentieth);
        QCOMPARE(texts.last(), QStringLiteral("custom"));
        const QStringList icons = manager->getComboBoxIcons("density", dpi);
        QCOMPARE(icons.size(), 21);
        QVERIFY(std::all_of(icons.begin(), icons.end(), [](const QString &icon) { return icon.isEmpty(); }));
        // The font family list does not change with the resolution.
        QCOMPARE(manager->getComboBoxTexts("fontfamily", dpi), manager->getFontFamilies());
    }

    void listsHaveTheirShapes()
    {
        const ItemManager *manager = ItemManager::getInstance();
        const QStringList versions = manager->getComboBoxTexts("symbolversion");
        // There are 41 entries: index 0 is the translatable automatic entry, and versions 1 to 40
        // sit at indices 1 to 40.
        QCOMPARE(versions.size(), 41);
        QCOMPARE(versions.at(1), QStringLiteral("1(21x21)"));
        QCOMPARE(versions.at(40), QStringLiteral("40(177x177)"));
        QCOMPARE(manager->getComboBoxTexts("addtype").size(), 1);
        QCOMPARE(manager->getComboBoxTexts("level"), (QStringList{"L", "M", "Q", "H"}));
        QCOMPARE(manager->getComboBoxIcons("linetype").first(), QStringLiteral(":/pcicon/proWidget/lineStyle1.png"));
        QCOMPARE(manager->getComboBoxIcons("linetype").last(), QStringLiteral(":/pcicon/proWidget/lineStyle5.png"));
        QCOMPARE(manager->getComboBoxIcons("datasourcelist").at(2), QStringLiteral(":/pcicon/proWidget/serialnumber.png"));
        QCOMPARE(manager->getComboBoxTexts("thickness").last(), QStringLiteral("15"));
        QCOMPARE(manager->getComboBoxTexts("fontsize").size(), 21);
        QCOMPARE(manager->getComboBoxTexts("fontfamily"), QFontDatabase().families());
        // Encode mode 3 is Kanji and 4 is empty, and ANSI is at index 2. "2(25x25)" is at index 2,
        // while an unknown version gives 0.
        QCOMPARE(manager->getEncodeMode(3), QStringLiteral("Kanji"));
        QVERIFY(manager->getEncodeMode(4).isEmpty());
        QCOMPARE(manager->getEncodeModeIndex("ANSI"), 2);
        QCOMPARE(manager->getSymbolVersionIndex("2(25x25)"), 2);
        QCOMPARE(manager->getSymbolVersionIndex("none"), 0);
    }

    // An exact family name matches itself. Otherwise the first family in list order that starts
    // with the text is returned, so an empty string gives the first family and an unknown name
    // gives an empty string.
    void fontFamiliesMatchExactlyThenByPrefix()
    {
        const ItemManager *manager = ItemManager::getInstance();
        const QStringList families = manager->getFontFamilies();
        QVERIFY(!families.isEmpty());
        const QString family = families.last();
        QCOMPARE(manager->matchFontFamily(family), family);
        // The expected match for the three-letter prefix is found by the same first-in-list
        // search, since an earlier family may share the prefix.
        const QString prefix = family.left(3);
        QString expected;
        for (const QString &f : families) {
            if (f.startsWith(prefix)) {
                expected = f;
                break;
            }
        }
        QCOMPARE(manager->matchFontFamily(prefix), expected);
        QCOMPARE(manager->matchFontFamily(QString()), families.first());
        QVERIFY(manager->matchFontFamily(QStringLiteral("No Such Family Here")).isEmpty());
        QCOMPARE(manager->getFontFamilyIndex(family), families.size() - 1);
        // An unknown family gives index 0, and an index one past the end gives an empty name.
        QCOMPARE(manager->getFontFamilyIndex(QStringLiteral("No Such Family Here")), 0);
        QCOMPARE(manager->getFontFamily(families.size() - 1), family);
        QVERIFY(manager->getFontFamily(families.size()).isEmpty());
    }

    void formatsFollowTheDocumentVersion()
    {
        // Format index 2 gives a different format under version "3.2.0" than under "3.2.1". The
        // same holds for time format 1.
        QCOMPARE(ItemManager::getDateFormat(2, "3.2.0"), QStringLiteral("yyyy年MM月dd日(汉字)"));
        QCOMPARE(ItemManager::getDateFormat(2, "3.2.1"), QStringLiteral("MM月dd日(数字)"));
        QCOMPARE(ItemManager::getTimeFormat(1, "3.2.0"), QStringLiteral("h:m:s"));
        QCOMPARE(ItemManager::getTimeFormat(1, "3.2.1"), QStringLiteral("hh:mm"));
        QCOMPARE(ItemManager::getDateFormatList().size(), 30);
        QCOMPARE(ItemManager::getTimeFormatList().size(), 24);
        QCOMPARE(ItemManager::getInstance()->getComboBoxTexts("dateformat").at(2),
                 QStringLiteral("yyyy年MM月dd日(汉字)"));
        // formatDate leaves the parenthesised part out of the output and fills in only the year,
        // month and day.
        QCOMPARE(ItemManager::formatDate(QDate(2024, 1, 31), "yyyy-MM-dd(年-月-日)"), QStringLiteral("2024-01-31"));
    }
};

TESSRA_TEST(RegistryTest)
#include "RegistryTest.moc"
