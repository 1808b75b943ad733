/*
 * Drives the new-label dialog through its public calls and through child widgets found by object
 * name. The tests check how sizes show and convert back in millimetres and inches, each box's
 * limits, the record the dialog builds, and which signal confirmation emits in each mode. They
 * also check what the dialog announces to its preview and how it loads, scales and drops a
 * background picture. The unit lives in the IOManager option config and the resolution in the
 * PrinterManager, both shared singletons. cleanup therefore restores millimetres and 203 after
 * every test, so no test inherits another's setting.
 */
#include "NewFileBuild.h"
#include "IOManager.h"
#include "LabelPreview.h"
#include "MyDoubleSpinBox.h"
#include "MySpinBox.h"
#include "PaperProperty.h"
#include "PrinterManager.h"
#include "Privewpaper.h"
#include "PrivewpaperRight.h"
#include "TestRegistry.h"
#include "TitleWidget.h"
#include "UnitConversion.h"

#include <QBuffer>
#include <QComboBox>
#include <QGraphicsScene>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Unit codes passed as the last argument of the option config.
const int kMillimetres = 0;
const int kInches = 1;

void useUnit(int unit)
{
    // Only the last argument is the unit. Each test calls this before it builds its dialog.
    IOManager::instance()->writeOptionConfig(1, 0, 0, 0, 0, unit);
}

QDoubleSpinBox *doubleBox(NewFileBuild &dialog, const char *name)
{
    // findChild returns null when no box has that name. Only the limits test checks for this; the
    // others assume the name exists.
    return dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
}

PaperProperty record(double w, double h)
{
    // Only width and height are set; every other field keeps the PaperProperty default, such as
    // rotate 0 and source "pc".
    PaperProperty property;
    property.w = w;
    property.h = h;
    return property;
}

// A PNG of the size, padded with trailing bytes (which readers skip) to exactly
// the file size.
QString writePicture(const QString &folder, const QString &name, const QSize &size, qint64 fileBytes)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Returns an empty path if the encoded PNG alone is larger than fileBytes, and callers verify
    // the path is not empty. This matters for the rows that must land exactly on 512000 bytes.
    if (bytes.size() > fileBytes)
        return QString();
    // Zero padding brings the file to exactly fileBytes.
    bytes.append(QByteArray(int(fileBytes - bytes.size()), '\0'));
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// What the dialog announced to the preview, in order.
struct Announcements
{
    explicit Announcements(NewFileBuild &dialog)
    {
        // There is no context object. Each emission's map is copied into received, in the order
        // the emissions arrive.
        QObject::connect(&dialog, &NewFileBuild::labelPropertyChanged,
                         [this](QMap<QString, QVariant> &changes) { received.append(changes); });
    }
    QList<QMap<QString, QVariant>> received;
};

void pressOn(QWidget *widget)
{
    // Sends a press alone, with no release, at (5, 5) inside the widget. The widgets tested here
    // react to the press itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the event synchronously, so its effects are visible as soon as the call
    // returns.
    QApplication::sendEvent(widget, &press);
}

} // namespace

class NewFileBuildTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void millimetresShowWholeValues();
    void inchesShowTwoDecimalsAndConvertBack();
    void boxesKeepTheirLimits_data();
    void boxesKeepTheirLimits();
    void recordCarriesTheDialogsChoices();
    void confirmationEmitsTheRecordOfTheMode_data();
    void confirmationEmitsTheRecordOfTheMode();
    void returnKeyConfirms();
    void changesReachThePreview();
    void previewBracketsNameTheDialogsUnit_data();
    void previewBracketsNameTheDialogsUnit();
    void largePictureFilesAreHeldSmaller_data();
    void largePictureFilesAreHeldSmaller();
    void thumbnailClickRemovesOrAsksForAPicture();
    void closingByTheTitleBarResetsColourAndPicture();
    void advancedPanelOpensAndCloses();
};

void NewFileBuildTest::cleanup()
{
    // cleanup runs after every test function.
    useUnit(kMillimetres);
    PrinterManager::getInstance()->setCurrentPrinterDpi(203);
}

void NewFileBuildTest::millimetresShowWholeValues()
{
    useUnit(kMillimetres);
    NewFileBuild dialog;
    PaperProperty property = record(40.6, 30);
    property.colcount = 12;
    // The millimetre width box has no decimals, so 40.6 shows as 41, and the record built back
    // carries 41. A column count of 12 comes out as 10 in both the box and the record, so the box
    // caps it.
    dialog.setPaperProperty(property);
    QCOMPARE(doubleBox(dialog, "widthSpinBox")->value(), 41.0);
    QCOMPARE(doubleBox(dialog, "widthSpinBox")->suffix(), QStringLiteral("mm"));
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("colCountSpinBox"))->value(), 10);
    const PaperProperty built = dialog.getPaperProperty();
    QCOMPARE(built.w, 41.0);
    QCOMPARE(built.h, 30.0);
    QCOMPARE(built.colcount, 10);
}

void NewFileBuildTest::inchesShowTwoDecimalsAndConvertBack()
{
    useUnit(kInches);
    NewFileBuild dialog;
    PaperProperty property = record(40, 30);
    property.colspacing = 2;
    property.horoffset = 5;
    // Millimetres are converted to inches at 25.4 per inch and rounded to two decimals. Width 40
    // becomes 1.5748 → 1.57, height 30 becomes 1.18, gap 2 becomes 0.08 and offset 5 becomes
    // 0.1969 → 0.2.
    dialog.setPaperProperty(property);
    QCOMPARE(doubleBox(dialog, "widthSpinBox")->value(), 1.57);
    QCOMPARE(doubleBox(dialog, "heightSpinBox")->value(), 1.18);
    QCOMPARE(doubleBox(dialog, "widthSpinBox")->suffix(), QStringLiteral("in"));
    // The gap box shows no suffix even when the unit is inches.
    QCOMPARE(doubleBox(dialog, "colSpacingSpinBox")->suffix(), QString());
    QCOMPARE(doubleBox(dialog, "colSpacingSpinBox")->value(), 0.08);
    QCOMPARE(doubleBox(dialog, "leftAndRight")->value(), 0.2);

    // The record is rebuilt from the rounded inch values, not the original millimetres. For
    // example, 1.57 × 25.4 = 39.878, 1.18 × 25.4 = 29.972 and 0.2 × 25.4 = 5.08.
    const PaperProperty built = dialog.getPaperProperty();
    // qFuzzyCompare is used because the round trip through inches is floating point.
    QVERIFY(qFuzzyCompare(built.w, 39.878));
    QVERIFY(qFuzzyCompare(built.h, 29.972));
    QVERIFY(qFuzzyCompare(built.colspacing, UnitConversion::inchToMM(0.08)));
    QVERIFY(qFuzzyCompare(built.horoffset, 5.08));
}

void NewFileBuildTest::boxesKeepTheirLimits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    // In millimetres, width, height and gap show whole values while the offset boxes keep two
    // decimals. The 0.39 in maximum is 9.906 mm, just under the 10 mm limit.
    QTest::newRow("mm width") << kMillimetres << QByteArray("widthSpinBox") << 1.0 << 500.0 << 0 << 1.0;
    QTest::newRow("mm height") << kMillimetres << QByteArray("heightSpinBox") << 1.0 << 500.0 << 0 << 1.0;
    QTest::newRow("mm gap") << kMillimetres << QByteArray("colSpacingSpinBox") << 0.0 << 10.0 << 0 << 1.0;
    QTest::newRow("mm left right") << kMillimetres << QByteArray("leftAndRight") << 0.0 << 10.0 << 2 << 1.0;
    QTest::newRow("mm up down") << kMillimetres << QByteArray("upAndDown") << 0.0 << 10.0 << 2 << 1.0;
    QTest::newRow("in width") << kInches << QByteArray("widthSpinBox") << 0.1 << 19.68 << 2 << 0.01;
    QTest::newRow("in gap") << kInches << QByteArray("colSpacingSpinBox") << 0.0 << 0.39 << 2 << 0.01;
    QTest::newRow("in up down") << kInches << QByteArray("upAndDown") << 0.0 << 0.39 << 2 << 0.01;
}

void NewFileBuildTest::boxesKeepTheirLimits()
{
    QFETCH(int, unit);
    QFETCH(QByteArray, box);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(double, step);
    useUnit(unit);
    NewFileBuild dialog;
    // Far outside every limit: each box holds its maximum.
    PaperProperty property = record(900, 900);
    property.colspacing = 50;
    property.horoffset = 50;
    property.veroffset = 50;
    dialog.setPaperProperty(property);
    QDoubleSpinBox *spin = doubleBox(dialog, box.constData());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    QCOMPARE(spin->decimals(), decimals);
    QCOMPARE(spin->singleStep(), step);
    // Holding the maximum shows that a value out of range is clamped, not refused.
    QCOMPARE(spin->value(), maximum);
    // The box must be the MyDoubleSpinBox subclass, not a plain QDoubleSpinBox.
    QVERIFY(qobject_cast<MyDoubleSpinBox *>(spin));
}

void NewFileBuildTest::recordCarriesTheDialogsChoices()
{
    // The built record's printerdpi comes from the printer manager, not from the record that was
    // set.
    PrinterManager::getInstance()->setCurrentPrinterDpi(12);
    NewFileBuild dialog;
    PaperProperty property = record(50, 25);
    property.shapeindex = 2;
    property.colcount = 3;
    property.bgcolor = QStringLiteral("#123456");
    property.databasefile = QStringLiteral("/somewhere/list.csv");
    property.rotate = 90;
    dialog.setPaperProperty(property);
    const PaperProperty built = dialog.getPaperProperty();
    QCOMPARE(built.shapeindex, 2);
    QCOMPARE(built.colcount, 3);
    QCOMPARE(built.bgcolor, QStringLiteral("#123456"));
    // moreselect comes out true even though the record given never set it.
    QVERIFY(built.moreselect);
    QCOMPARE(built.version, QStringLiteral("3.2.5"));
    QCOMPARE(built.printerdpi, 12);
    QCOMPARE(built.dpi, UnitConversion::getSystemDpi());
    QCOMPARE(built.fontdpi, UnitConversion::getSystemDpi());
    // A database file in the given record is not carried into the built one.
    QVERIFY(built.databasefile.isEmpty());
    // What the dialog does not edit keeps the record defaults.
    QCOMPARE(built.rotate, 0);
    QCOMPARE(built.source, QStringLiteral("pc"));
}

void NewFileBuildTest::confirmationEmitsTheRecordOfTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("newLabels");
    QTest::addColumn<int>("modifications");
    QTest::addColumn<QString>("title");
    // Mode 0 emits the new-label signal, mode 1 the modify signal, and mode 5 neither. Only mode 0
    // titles the dialog "New Label".
    QTest::newRow("new label") << 0 << 1 << 0 << QStringLiteral("New Label");
    QTest::newRow("label set") << 1 << 0 << 1 << QStringLiteral("Label Set");
    QTest::newRow("other") << 5 << 0 << 0 << QStringLiteral("Label Set");
}

void NewFileBuildTest::confirmationEmitsTheRecordOfTheMode()
{
    QFETCH(int, mode);
    QFETCH(int, newLabels);
    QFETCH(int, modifications);
    QFETCH(QString, title);
    NewFileBuild dialog;
    dialog.setPaperProperty(record(60, 40));
    QSignalSpy created(&dialog, &NewFileBuild::newLabelToolButtonClickedSignal);
    QSignalSpy modified(&dialog, &NewFileBuild::modifyLabelSignal);
    // Setting mode 1 first starts every row from the same mode. After 1 then 5, the title still
    // reads "Label Set".
    dialog.setMode(1);
    dialog.setMode(mode);
    QCOMPARE(dialog.findChild<TitleWidget *>(QStringLiteral("titleWidget"))->titleText(), title);
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("newLabelToolButton"))->click();
    QCOMPARE(created.count(), newLabels);
    QCOMPARE(modified.count(), modifications);
    // Picks the spy this mode should fire. For mode 5 that is modified, which stays empty, so the
    // payload check is skipped.
    QSignalSpy &emitted = newLabels ? created : modified;
    if (!emitted.isEmpty())
        QCOMPARE(emitted.first().at(0).value<PaperProperty>().w, 60.0);
    // Confirming hides the dialog in every mode.
    QVERIFY(!dialog.isVisible());
}

void NewFileBuildTest::returnKeyConfirms()
{
    NewFileBuild dialog;
    dialog.setMode(0);
    dialog.setPaperProperty(record(40, 30));
    QSignalSpy created(&dialog, &NewFileBuild::newLabelToolButtonClickedSignal);
    dialog.show();
    // Return pressed in the width box confirms the dialog.
    QTest::keyClick(doubleBox(dialog, "widthSpinBox"), Qt::Key_Return);
    QCOMPARE(created.count(), 1);
    // The dialog is shown again because confirming hid it. Enter on the dialog itself then counts
    // as a second confirmation.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QCOMPARE(created.count(), 2);
}

void NewFileBuildTest::changesReachThePreview()
{
    NewFileBuild dialog;
    // The record is set before Announcements connects, so its own announcements are not counted.
    dialog.setPaperProperty(record(40, 30));
    auto *preview = dialog.findChild<LabelPreview *>(QStringLiteral("prewidget"));
    QVERIFY(preview);
    Announcements announced(dialog);
    doubleBox(dialog, "widthSpinBox")->setValue(70);
    doubleBox(dialog, "colSpacingSpinBox")->setValue(4);
    dialog.setBackgroundColor(QStringLiteral("#ff8800"));
    // Exactly one announcement arrives for each change: width, gap and colour. The preview holds
    // them under the keys width, columnspace and bgcolor.
    QCOMPARE(announced.received.size(), 3);
    QCOMPARE(announced.received.at(0).value(QStringLiteral("width")).toDouble(), 70.0);
    QCOMPARE(preview->properties().value(QStringLiteral("width")).toDouble(), 70.0);
    QCOMPARE(preview->properties().value(QStringLiteral("columnspace")).toDouble(), 4.0);
    QCOMPARE(preview->properties().value(QStringLiteral("bgcolor")).toString(), QStringLiteral("#ff8800"));
}

// The preview's brackets read in the unit the dialog's boxes show.
void NewFileBuildTest::previewBracketsNameTheDialogsUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("texts");
    // In millimetres the values show whole. In inches, 60 / 25.4 = 2.362 → 2.36, 40 → 1.57 and 2 →
    // 0.08.
    QTest::newRow("millimetres") << kMillimetres << QStringList{"60mm", "40mm", "2mm"};
    QTest::newRow("inches") << kInches << QStringList{"2.36in", "1.57in", "0.08in"};
}

void NewFileBuildTest::previewBracketsNameTheDialogsUnit()
{
    QFETCH(int, unit);
    QFETCH(QStringList, texts);
    useUnit(unit);
    NewFileBuild dialog;
    PaperProperty property = record(60, 40);
    property.colcount = 2;
    property.colspacing = 2;
    dialog.setPaperProperty(property);
    auto *preview = dialog.findChild<LabelPreview *>(QStringLiteral("prewidget"));
    QVERIFY(preview);
    Privewpaper *across = nullptr;
    PrivewpaperRight *down = nullptr;
    // Graphics items are not QObjects, so dynamic_cast picks out the brackets. If a type appears
    // more than once, the last one found is kept.
    for (QGraphicsItem *item : preview->scene()->items()) {
        if (auto *bracket = dynamic_cast<Privewpaper *>(item))
            across = bracket;
        if (auto *bracket = dynamic_cast<PrivewpaperRight *>(item))
            down = bracket;
    }
    QVERIFY(across && down);
    QCOMPARE((QStringList{across->widthText(), down->heightText(), across->gapText()}), texts);
}

void NewFileBuildTest::largePictureFilesAreHeldSmaller_data()
{
    QTest::addColumn<qint64>("fileBytes");
    QTest::addColumn<QSize>("held");
    // Files under 512000 bytes are held at full 1500 × 1000. At or above that size, the picture is
    // scaled to 1000 wide, and the height 1000 × 1000 / 1500 = 666.67 is truncated to 666.
    QTest::newRow("just below the limit") << qint64(511999) << QSize(1500, 1000);
    QTest::newRow("at the limit") << qint64(512000) << QSize(1000, 666);
    QTest::newRow("above the limit") << qint64(700000) << QSize(1000, 666);
}

void NewFileBuildTest::largePictureFilesAreHeldSmaller()
{
    QFETCH(qint64, fileBytes);
    QFETCH(QSize, held);
    // QTemporaryDir deletes the folder and its picture when the test returns.
    QTemporaryDir folder;
    const QString path =
        writePicture(folder.path(), QStringLiteral("back.png"), QSize(1500, 1000), fileBytes);
    QVERIFY(!path.isEmpty());
    NewFileBuild dialog;
    Announcements announced(dialog);
    // The second argument comes back as bgurl in the built record.
    dialog.loadBackgroundImage(path, QStringLiteral("https://cloud.example/back.png"));
    QVERIFY(dialog.isPictureLoaded());
    QCOMPARE(dialog.backgroundPicture().size(), held);
    // Loading announces once, carrying the held, possibly scaled picture under bgimg.
    QCOMPARE(announced.received.size(), 1);
    QCOMPARE(announced.received.first().value(QStringLiteral("bgimg")).value<QImage>().size(), held);
    const PaperProperty built = dialog.getPaperProperty();
    // The record keeps the original file path even when the held picture is smaller.
    QCOMPARE(built.background, path);
    QCOMPARE(built.bgurl, QStringLiteral("https://cloud.example/back.png"));
    QCOMPARE(built.backgroundImage.size(), held);
}

void NewFileBuildTest::thumbnailClickRemovesOrAsksForAPicture()
{
    QTemporaryDir folder;
    // A 40 × 30 PNG is far under 2000 bytes, so it is always padded and well below the size limit.
    const QString path = writePicture(folder.path(), QStringLiteral("back.png"), QSize(40, 30), 2000);
    NewFileBuild dialog;
    QSignalSpy asked(&dialog, &NewFileBuild::openBgImgChoose);
    QWidget *thumbnail = dialog.findChild<QWidget *>(QStringLiteral("bgImgwidget"));
    QVERIFY(thumbnail);

    // With no picture loaded, a press asks for one through openBgImgChoose.
    pressOn(thumbnail);
    QCOMPARE(asked.count(), 1);

    dialog.loadBackgroundImage(path, QString());
    QVERIFY(dialog.isPictureLoaded());
    // With a picture loaded, a press removes it without asking: the count stays at 1 and the
    // record's background becomes empty.
    pressOn(thumbnail);
    QCOMPARE(asked.count(), 1);
    QVERIFY(!dialog.isPictureLoaded());
    QVERIFY(dialog.backgroundPicture().isNull());
    QVERIFY(dialog.getPaperProperty().background.isEmpty());

    // A path that is not there is no picture, without a message.
    dialog.loadBackgroundImage(folder.path() + QStringLiteral("/missing.png"), QString());
    QVERIFY(!dialog.isPictureLoaded());
}

void NewFileBuildTest::closingByTheTitleBarResetsColourAndPicture()
{
    QTemporaryDir folder;
    const QString path = writePicture(folder.path(), QStringLiteral("back.png"), QSize(40, 30), 2000);
    NewFileBuild dialog;
    dialog.show();
    dialog.setBackgroundColor(QStringLiteral("#00ff00"));
    dialog.loadBackgroundImage(path, QString());
    // Confirming keeps both.
    dialog.findChild<QPushButton *>(QStringLiteral("newLabelToolButton"))->click();
    QCOMPARE(dialog.backgroundColor(), QStringLiteral("#00ff00"));
    QVERIFY(dialog.isPictureLoaded());

    dialog.show();
    // Emitting the title widget's close signal directly stands in for its close button. Unlike
    // confirming, it resets the colour to #ffffff and drops the picture.
    emit dialog.findChild<TitleWidget *>(QStringLiteral("titleWidget"))->onCloseBtnClickedSignal();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.backgroundColor(), QStringLiteral("#ffffff"));
    QVERIFY(!dialog.isPictureLoaded());
}

void NewFileBuildTest::advancedPanelOpensAndCloses()
{
    NewFileBuild dialog;
    dialog.show();
    QWidget *panel = dialog.findChild<QWidget *>(QStringLiteral("advanceWidget"));
    // The advanced panel starts hidden even after the dialog is shown.
    QVERIFY(!panel->isVisible());
    // A press on the label opens the panel and the tool button closes it. Both the flag and the
    // panel's real visibility are checked.
    pressOn(dialog.findChild<QWidget *>(QStringLiteral("lbl_advance")));
    QVERIFY(dialog.isAdvancedShown());
    QVERIFY(panel->isVisible());
    dialog.findChild<QToolButton *>(QStringLiteral("advamceBtn"))->click();
    QVERIFY(!dialog.isAdvancedShown());
    QVERIFY(!panel->isVisible());
}

TESSRA_TEST(NewFileBuildTest)
#include "NewFileBuildTest.moc"
