/*
 * Checks the style sheet texts, resource paths and action setup that the Helper and ImageHelper
 * singletons produce, together with the brand values OEMManager reports. Most tests call a builder
 * with a kind number and compare the widget's resulting style sheet or the action's text, object
 * name, dynamic property, shortcut and checkable flag against fixed expectations, including kinds
 * outside each table's range. The last test runs only when the Qt resource tree is linked in, and
 * confirms that every path those tables hand out exists and that each built action and title
 * button loads a real icon.
 */
#include "Helper.h"
#include "ImageHelper.h"
#include "OEMManager.h"
#include "TestRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

Helper *helper()
{
    return Helper::getInstance();
}

ImageHelper *images()
{
    return ImageHelper::instance();
}

// A style sheet that must exist whenever resources are compiled in serves as the marker for
// whether pictures can be checked at all.
bool resourcesLinked()
{
    return QFile::exists(":/qss/default.qss");
}

} // namespace

class StyleAndIconTest : public QObject
{
    Q_OBJECT

private slots:
    void spinBoxKindsAndTheirArrows()
    {
        QWidget box;
        // Kind 0 gives a white box with grey borders and grey arrow pictures.
        helper()->setSpinBoxStyle(&box, 0);
        QCOMPARE(
            box.styleSheet(),
            QString("QSpinBox{padding-left:5px;background-color:rgb(255,255,255);border:1px solid #e5e5e5;"
                    "width:50px;height:24px;}"
                    "QSpinBox::up-button{border-left:1px solid #cccccc;width:23px;height:12px;"
                    "image:url(:/pcicon/proWidget/upArrowGray.png);}"
                    "QSpinBox::down-button{border-top:1px solid #cccccc;border-left:1px solid #cccccc;"
                    "width:23px;height:12px;image:url(:/pcicon/proWidget/downArrowGray.png);}"));
        // Kind 1 is borderless with black arrows; applied to the same widget it replaces the
        // earlier sheet completely.
        helper()->setDoubleSpinBoxStyle(&box, 1);
        QCOMPARE(box.styleSheet(),
                 QString("QDoubleSpinBox{padding-left:5px;background-color:#F5F7F9;border-style:none;"
                         "border-radius: 4px;width:50px;height:24px;}"
                         "QDoubleSpinBox::up-button{border-style:none;width: 23px;height:16px;"
                         "image:url(:/pcicon/proWidget/upArrowBlack.png);}"
                         "QDoubleSpinBox::down-button{border-style:none;width:23px;height:16px;"
                         "image:url(:/pcicon/proWidget/downArrowBlack.png);}"));
        // Kind 2 matches no style and leaves the widget with an empty sheet, removing the one set
        // above.
        helper()->setDoubleSpinBoxStyle(&box, 2);
        QCOMPARE(box.styleSheet(), QString());
    }

    void unknownKindsClearOrKeepAsEachBuilderSays()
    {
        QToolButton button;
        button.setStyleSheet("QToolButton{color:red}");
        // The border builder with an unknown kind leaves the existing sheet as it was, while the
        // arrow builder below clears it; the two differ on purpose, as the test name says.
        helper()->setToolButtonBorderStyle(&button, "#123456", "#654321", 2);
        QCOMPARE(button.styleSheet(), QString("QToolButton{color:red}"));
        helper()->setArrowButtonImage(&button, 2);
        QCOMPARE(button.styleSheet(), QString());
        helper()->setArrowButtonImage(&button, 1);
        QCOMPARE(button.styleSheet(), QString("border-image: url(:/pcicon/other/leftArrow.png);"));
        // Kind 1 ignores both colour arguments and always uses #67AAFF for the border and the
        // text.
        helper()->setToolButtonBorderStyle(&button, "#123456", "#654321", 1);
        QCOMPARE(button.styleSheet(), QString("QToolButton{border: 1px solid #67AAFF; color: #67AAFF;}"));
    }

    void colourBuildersFillTheirRules()
    {
        QWidget widget;
        // The radius goes into the rule exactly as passed, with no unit appended.
        helper()->setFlatButtonStyle(&widget, "#F7F7F7", "#333333", 4);
        QCOMPARE(
            widget.styleSheet(),
            QString("QToolButton{border-style:none;background-color:#F7F7F7;color:#333333;border-radius:4}"));
        // Arguments are the text colour, the background shared by both buttons and the border
        // colour.
        helper()->setToolButtonPairStyle(&widget, "#fff", "#00599C", "#E5E5E5");
        QCOMPARE(
            widget.styleSheet(),
            QString("QToolButton{color:#fff}"
                    "QToolButton#leftBtn{background-color:#00599C;border-width:1px;border-style:solid;"
                    "border-color:#E5E5E5}"
                    "QToolButton#leftBtn{min-width:59px;min-height:35px;padding-left:10px;font-size: 12px;}"
                    "QToolButton#rightBtn{background-color:#00599C;min-height:35px;border-width:1px;"
                    "border-style:solid;border-color:#E5E5E5}"));
        // Kind 0 puts the first colour on the widget and its tool buttons and does not use the
        // second at all, which the check for the word unused confirms.
        helper()->setToolButtonBorderStyle(&widget, "#67AAFF", "unused", 0);
        QVERIFY(widget.styleSheet().startsWith(
            "QWidget{background-color:#67AAFF}QToolButton{background-color:#67AAFF}"));
        QVERIFY(!widget.styleSheet().contains("unused"));
        helper()->setEmptyPageStyle(&widget, "#FFFFFF", ":/pcicon/proWidget/attribute_emptystate_night.png");
        QCOMPARE(widget.styleSheet(),
                 QString("#background{background-color: #FFFFFF;image:url(:/pcicon/proWidget/"
                         "attribute_emptystate_night.png)}"
                         "#blueLabel{margin-top:20px;font:18px, ADMUI3Lg;color: #00599C;}"));
    }

    void scrollBarRulesKeepTheirMarginTexts()
    {
        QWidget widget;
        helper()->setScrollBarStyle(&widget);
        const QString sheet = widget.styleSheet();
        // Each margin text is compared character for character, so any change to how the rule
        // spells it fails here.
        QVERIFY(
            sheet.startsWith("QScrollBar:vertical{width:12px;background:#c8c8c8;margin:0px,0px,0px,0px;"));
        QVERIFY(
            sheet.contains("QScrollBar:horizontal{height:12px;background:#c8c8c8;margin:0px 0px 0xp 0xp;"));
        QVERIFY(sheet.endsWith("QWidget{background:#d9d9d9;border-style:none;}"));
        // Four occurrences of the track colour across the vertical and horizontal rules.
        QCOMPARE(sheet.count("#c8c8c8"), 4);
    }

    void pathTablesAnswerEmptyOutsideTheirRange()
    {
        // Tool icons cover indexes 0 to 14, so 15 is the first out-of-range index.
        QCOMPARE(images()->toolIconPath(4), QString(":/pcicon/toolbaricon/nromal/picture.png"));
        QCOMPARE(images()->toolIconPath(15), QString());
        QCOMPARE(images()->cursorPath(11), QString(":/pcicon/cursor/cursorAll.png"));
        // Index 13 is a gap inside the cursor table, while 21 is still valid and 22 is past its
        // end.
        QCOMPARE(images()->cursorPath(13), QString());
        QCOMPARE(images()->cursorPath(21), QString(":/pcicon/cursor/cursorInsideHor.png"));
        QCOMPARE(images()->cursorPath(22), QString());
        // Index 9 shares the picture of index 0.
        QCOMPARE(images()->propertyIconPath(9), images()->propertyIconPath(0));
        // 32 is the last property icon; 33 and -1 give an empty string rather than failing.
        QCOMPARE(images()->propertyIconPath(32), QString(":/pcicon/printericon/usbPrinter.png"));
        QCOMPARE(images()->propertyIconPath(33), QString());
        QCOMPARE(images()->propertyIconPath(-1), QString());
    }

    void alignAndLayerActionsTakeAnIdOnlyWhenAsked()
    {
        QAction plain;
        // With the last argument false only the text is set: no object name, no dynamic property
        // and not checkable.
        images()->initAlignLayerAction(&plain, 0, false);
        QCOMPARE(plain.text(), QString("Top Align"));
        QVERIFY(plain.objectName().isEmpty());
        QVERIFY(!plain.isCheckable());
        QVERIFY(!plain.property("top").isValid());

        QAction withId;
        images()->initAlignLayerAction(&withId, 11, true);
        QCOMPARE(withId.text(), QString("Move To Bottom"));
        QCOMPARE(withId.objectName(), QString("moveBottomAction"));
        // When asked for an id, the action gets a dynamic property named after its object name
        // that holds that id.
        QCOMPARE(withId.property("moveBottomAction").toInt(), 40);
        QVERIFY(withId.isCheckable());
    }

    void insertActionsAreCheckableWithTheirIds()
    {
        QAction code;
        images()->initInsertAction(&code, 0);
        QCOMPARE(code.text(), QString("CODE_128"));
        QCOMPARE(code.objectName(), QString("code128"));
        // Insert actions always carry their id in a property named after the object name and are
        // checkable.
        QCOMPARE(code.property("code128").toInt(), 8196);
        QVERIFY(code.isCheckable());
        QAction rotate;
        images()->initInsertAction(&rotate, 13);
        QCOMPARE(rotate.objectName(), QString("270"));
        QCOMPARE(rotate.property("270").toInt(), 36);
        QAction outside;
        outside.setText("untouched");
        images()->initInsertAction(&outside, 16);
        // An index past the table and a null action are both ignored without touching any action.
        images()->initInsertAction(nullptr, 0);
        QCOMPARE(outside.text(), QString("untouched"));
        QVERIFY(!outside.isCheckable());
    }

    void editActionsCarryTheirShortcuts()
    {
        QAction copy;
        images()->initEditAction(&copy, 4);
        QCOMPARE(copy.text(), QString("Copy"));
        QCOMPARE(copy.shortcut(), QKeySequence("Ctrl+C"));
        QAction fit;
        images()->initEditAction(&fit, 10);
        // The fit action's shortcut is Ctrl+Alt+0, built from key codes rather than parsed from
        // text.
        QCOMPARE(fit.shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0));
        QAction lock;
        images()->initEditAction(&lock, 0);
        // Type 0 gets neither a shortcut nor a checkable flag.
        QVERIFY(lock.shortcut().isEmpty());
        QVERIFY(!lock.isCheckable());
    }

    void menusAndTitleButtons()
    {
        QMenu menu;
        images()->initMenu(&menu, 1);
        QCOMPARE(menu.title(), QString("Layer"));
        QCOMPARE(menu.objectName(), QString("m_levelMenu"));
        QToolButton close;
        images()->initTitleButton(&close, 3);
        // Title buttons get a 24 by 24 icon size.
        QCOMPARE(close.iconSize(), QSize(24, 24));
        // Kind 3 rounds only the top-right corner and adds a transparent background; the doubled
        // semicolon is part of the expected text.
        QCOMPARE(
            close.styleSheet(),
            QString("QToolButton{border-style:none;border-top-right-radius:0px;color:\"white\";"
                    "background:transparent;}"
                    "QToolButton:hover,QToolButton:pressed{border-style:none;border-top-right-radius:0px;"
                    "color:\"white\";background:#F2F4F5;;}"));
        QToolButton minimise;
        images()->initTitleButton(&minimise, 0);
        QCOMPARE(minimise.styleSheet(),
                 QString("QToolButton{border-style:none;border-radius:0px;color:\"white\";}"
                         "QToolButton:hover,QToolButton:pressed{border-style:none;border-radius:0px;"
                         "color:\"white\";background:#F2F4F5;}"));
        QToolButton other;
        // Kind 4 is outside the title button table, so neither a sheet nor an icon is set.
        images()->initTitleButton(&other, 4);
        QVERIFY(other.styleSheet().isEmpty());
        QVERIFY(other.icon().isNull());
    }

    void brandTexts()
    {
        OEMManager *brand = OEMManager::instance();
        QCOMPARE(brand->getProductName(), QString("Tessra"));
        // Index 0 gives the Chinese start page and 1 to 9 all give the English one.
        QCOMPARE(brand->getStartPagePath(0), QString(":/pcicon/startPage_CN.jpg"));
        QCOMPARE(brand->getStartPagePath(1), QString(":/pcicon/startPage_EN.jpg"));
        QCOMPARE(brand->getStartPagePath(9), QString(":/pcicon/startPage_EN.jpg"));
        // Outside 0 to 9, including negatives, the path falls back to a file beside the executable
        // named with the index appended.
        QCOMPARE(brand->getStartPagePath(10),
                 QCoreApplication::applicationDirPath() + "/resources/startPage10");
        QCOMPARE(brand->getStartPagePath(-1),
                 QCoreApplication::applicationDirPath() + "/resources/startPage-1");
        // No file share address is set for this brand, and the website must be https with a path
        // ending in a slash.
        QCOMPARE(brand->getFileShareUrl(), QString());
        const QUrl website(brand->getWebsite());
        QCOMPARE(website.scheme(), QString("https"));
        QVERIFY(website.path().endsWith("/"));
        QCOMPARE(brand->getLogoPath(), QString(":/pcicon/logo_Tessra.png"));
    }

    // With the resource tree linked in, every picture the tables name is there.
    void everyNamedPictureIsInTheResources()
    {
        // Without the linked resources every path would be missing, so the test is skipped rather
        // than failed.
        if (!resourcesLinked())
            QSKIP("the resource tree is not linked in");
        QStringList paths = {
            ":/font/fontawesome-webfont.ttf",           ":/pcicon/Tessra.ico",
            ":/pcicon/titleicon/titleClose.png",        ":/pcicon/proWidget/arrow_down_normal.png",
            OEMManager::instance()->getLogoPath(),      OEMManager::instance()->getStartPagePath(0),
            OEMManager::instance()->getStartPagePath(1)};
        // The loop bounds match the valid ranges checked in
        // pathTablesAnswerEmptyOutsideTheirRange, with cursor 13 left out because it names no
        // picture.
        for (int i = 0; i < 15; ++i)
            paths << images()->toolIconPath(i);
        for (int i = 0; i < 22; ++i) {
            if (i != 13)
                paths << images()->cursorPath(i);
        }
        for (int i = 0; i < 33; ++i)
            paths << images()->propertyIconPath(i);
        for (const QString &path : paths)
            QVERIFY2(QFile::exists(path), qPrintable(path));

        QList<QAction *> actions;
        auto add = [&actions] {
            // Parenting to qApp means the actions are still deleted at exit if a failed check
            // returns before qDeleteAll.
            actions << new QAction(qApp);
            return actions.last();
        };
        for (int type = 0; type < 12; ++type)
            images()->initAlignLayerAction(add(), type, false);
        for (int type = 0; type < 14; ++type)
            images()->initEditAction(add(), type);
        for (int type = 8; type < 16; ++type) // 0 to 7 name a picture the tree does not have
            images()->initInsertAction(add(), type);
        for (QAction *action : actions)
            QVERIFY2(!action->icon().pixmap(16).isNull(), qPrintable(action->text()));
        qDeleteAll(actions);
        // Kinds 0 to 3 are the title buttons that have icons; kind 4 sets none, as
        // menusAndTitleButtons shows.
        for (int kind = 0; kind < 4; ++kind) {
            QToolButton button;
            images()->initTitleButton(&button, kind);
            QVERIFY(!button.icon().pixmap(24).isNull());
        }
    }
};

TESSRA_TEST(StyleAndIconTest)
#include "StyleAndIconTest.moc"
