/*
 * Drives the whole HostWidget window on an X display by moving the real pointer and typing with
 * xdotool, so events arrive through the X server. initTestCase builds one window with a 60 x 40 mm
 * label and writes the picture files into a temporary folder. The tests then share that window and
 * scene in declaration order, so pictures placed earlier remain and counts are taken relative to
 * the number before. File dialogs are answered with answerFileDialog before the click that opens
 * them, and label positions are converted between millimetres and screen points through the
 * label's dpi and the scene's first view. The last test starts openbox and reads positions back
 * from xwininfo.
 */
#include "BaseTextItem.h"
#include "DataBaseManagement.h"
#include "FileDialogAnswer.h"
#include "GraphicsScene.h"
#include "HostWidget.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "ListViewToolButton.h"
#include "MainWidget.h"
#include "MessageScript.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "TableItem.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QGraphicsView>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

// The real window under an X server, used as a new user does, by real pointer
// events: the Image tool (the tool, a picture chosen in the file dialog, a
// click on the label), the database dialog loading a .csv, a table cell's editor.
class NewUserWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostWidget> m_host;
    // Holds the pictures and .csv files; it is removed with the test object.
    QTemporaryDir m_dir;
    // Set in initTestCase once the new label exists; every helper goes through it.
    GraphicsScene *m_scene = nullptr;

    PaperItem *label() const { return m_scene->getPaperItem(); }
    // The label's dpi is read from its dynamic property, and every millimetre and pixel conversion
    // here uses it.
    double dpi() const { return label()->property("dpi").toDouble(); }
    double toPixels(double mm) const { return UnitConversion::itemMMToPixel(mm, dpi()); }
    double toMm(double pixels) const { return UnitConversion::itemPixelToMM(pixels, dpi()); }

    // Moves the pointer to a global point and clicks button 1; this is true only if xdotool exits
    // with status 0, and the 400 ms wait lets the window handle the events before anything is
    // checked.
    static bool click(const QPoint &at)
    {
        const bool done =
            QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}) == 0;
        QTest::qWait(400);
        return done;
    }

    // The place on the screen of a point of the label, in millimetres from its corner.
    QPoint onScreen(const QPointF &mm) const
    {
        // The scene's first view; value(0) gives nullptr if the scene has none.
        QGraphicsView *view = m_scene->views().value(0);
        // Millimetres are measured from the label's bounding-rect corner; for example (30, 20) mm
        // becomes a pixel offset at the label's dpi, then goes from scene to view to global
        // coordinates.
        const QPointF scenePoint = label()->boundingRect().topLeft() + QPointF(toPixels(mm.x()), toPixels(mm.y()));
        return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    }

    QList<ImageItem *> pictures() const
    {
        QList<ImageItem *> found;
        // Only direct children of the label that are ImageItems, in childItems order; tests take
        // the last one as the newest.
        for (QGraphicsItem *item : label()->childItems())
            if (auto *picture = dynamic_cast<ImageItem *>(item))
                found.append(picture);
        return found;
    }

    static QRect globalRect(const QWidget *widget)
    {
        // The widget's top-left corner in global coordinates with its size, without any window
        // frame.
        return QRect(widget->mapToGlobal(QPoint()), widget->size());
    }

    // Within 30 pixels of the screen's middle, as a dialog opens.
    static bool centredOn(const QRect &window, const QRect &screen)
    {
        // Both centre offsets must be under 30 pixels: an offset of 29 passes and 30 fails.
        return qAbs(window.center().x() - screen.center().x()) < 30 &&
               qAbs(window.center().y() - screen.center().y()) < 30;
    }

    // Where the X server has a window, whatever Qt believes.
    static QRect serverRect(const QWidget *window)
    {
        // Runs xwininfo on the native window id and waits up to 5 s; each field is parsed as
        // "name: number", and a missing field yields 0 because an empty capture converts to 0.
        QProcess query;
        query.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
        query.waitForFinished(5000);
        const QString text = QString::fromLocal8Bit(query.readAllStandardOutput());
        auto field = [&text](const char *name) {
            const QRegularExpression pattern(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)"));
            return pattern.match(text).captured(1).toInt();
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    }

    QString screenshot(const QString &name) const
    {
        QTest::qWait(300);
        // Grabs the host's frame area from the screen, so whatever is drawn over the host appears
        // too; an empty return means the save failed, which callers check.
        const QRect area = m_host->frameGeometry();
        const QImage shot =
            m_host->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        // The artifact folder comes from a build macro and is created if absent.
        QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
        const QString file = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
        if (!shot.save(file))
            return QString();
        qInfo("screenshot: %s", qPrintable(file));
        return file;
    }

    // The Image tool with the file the dialog is answered with.
    bool chooseWithTool(const QString &fileName)
    {
        // The answer is registered before the click because the click opens the file dialog; false
        // means the tool was not found or xdotool failed.
        answerFileDialog(m_dir.path(), {fileName});
        auto *tool = m_host->findChild<ListViewToolButton *>(QStringLiteral("image"));
        if (!tool)
            return false;
        QToolButton *button = tool->leftButton();
        return click(button->mapToGlobal(button->rect().center()));
    }

    // Writes a small .csv at path and opens the database dialog, shown.
    DataBaseManagement *openDatabaseDialogAfterWriting(const QString &path)
    {
        // Writes a header and two rows; nullptr means the file could not be written or the dialog
        // never became exposed.
        QFile csv(path);
        if (!csv.open(QIODevice::WriteOnly))
            return nullptr;
        csv.write("name,code\nalpha,1\nbeta,2\n");
        csv.close();
        // The slot is called directly, and the dialog is then found as a child of the host.
        m_host->mainWidget()->databaseSlot();
        auto *dialog = m_host->findChild<DataBaseManagement *>();
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }

private slots:
    // Runs once: the install flag, then the window at a fixed size and place, a 60 x 40 mm label
    // from the new-label slot, and the two picture files.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Not a first start: no options dialog over the window.
        IOManager::instance()->writeInstallFlag();
        m_host = std::make_unique<HostWidget>();
        m_host->resize(1240, 980);
        m_host->move(10, 10);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        PaperProperty paper;
        paper.w = 60;
        paper.h = 40;
        m_host->mainWidget()->newLabelToolButtonClickedSlot(paper);
        QTest::qWait(500);
        m_scene = GraphicsScene::currentScene();
        QVERIFY(m_scene);
        // 400 x 200 gives the 2:1 shape the placement rows expect, and the blue fill is what
        // thePlacedPicturesAsShown looks for.
        QImage wide(400, 200, QImage::Format_RGB32);
        wide.fill(QColor(30, 60, 220));
        QVERIFY(wide.save(m_dir.filePath(QStringLiteral("wide.png"))));
        QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Named .png, but its bytes are not a picture that loads.
        broken.write("\x89PNG\r\n\x1a\n this is no picture");
    }

    // The host goes first, then the current scene is cleared, so no pointer to the deleted scene
    // remains.
    void cleanupTestCase()
    {
        m_host.reset();
        GraphicsScene::setCurrentScene(nullptr);
    }

    // Columns: the clicked point and the expected picture corner, both in millimetres from the
    // label's corner.
    void picturesLandWhereTheLabelIsClicked_data()
    {
        QTest::addColumn<QPointF>("clicked");
        QTest::addColumn<QPointF>("corner");
        // The default box is a third of the label, 20 x 13.33 mm; the 2:1
        // picture fills 20 x 10 mm of it.
        QTest::newRow("top left") << QPointF(5, 5) << QPointF(5, 5);
        QTest::newRow("middle") << QPointF(30, 20) << QPointF(30, 20);
        QTest::newRow("lower right") << QPointF(38, 28) << QPointF(38, 28);
        // Near the corner the picture moves in: it stays on the label, over the click.
        QTest::newRow("at the corner") << QPointF(55, 37) << QPointF(40, 30);
    }

    // At (55, 37) a 20 x 10 mm picture would run off the 60 x 40 label, so its corner becomes (60
    // - 20, 40 - 10) = (40, 30), which still covers the click.
    void picturesLandWhereTheLabelIsClicked()
    {
        QFETCH(QPointF, clicked);
        QFETCH(QPointF, corner);
        const int before = pictures().size();
        QVERIFY(chooseWithTool(QStringLiteral("wide.png")));
        // Waits until the scene's create type becomes the value the image tool sets, so the next
        // click places a picture.
        QTRY_COMPARE(m_scene->createItemType(), 6);
        QVERIFY(click(onScreen(clicked)));
        const QList<ImageItem *> now = pictures();
        QCOMPARE(now.size(), before + 1);
        const ImageItem *picture = now.last();
        // The item's position and size, converted from pixels to millimetres.
        const QRectF placed(toMm(picture->x()), toMm(picture->y()), toMm(picture->w()), toMm(picture->h()));
        // One screen pixel of the fitted view is under 0.3 mm.
        QVERIFY2(qAbs(placed.x() - corner.x()) < 0.3 && qAbs(placed.y() - corner.y()) < 0.3,
                 qPrintable(QStringLiteral("%1, %2").arg(placed.x()).arg(placed.y())));
        // The whole picture lies on the label.
        QVERIFY(QRectF(0, 0, 60, 40).contains(placed));
        // The click point lies within the picture, with 0.3 mm of slack.
        QVERIFY(placed.adjusted(-0.3, -0.3, 0.3, 0.3).contains(clicked));
        // The picture fills its box: its corner is the box's corner.
        QCOMPARE(placed.size(), QSizeF(20, 10));
        // Fitting a picture of the same 2:1 shape into its own box returns the box unchanged, so
        // nothing is letterboxed.
        const QRectF box(0, 0, picture->w(), picture->h());
        QCOMPARE(ImageItem::targetRect(box, picture->currentPicture().size(), false), box);
        // After placing, the scene is back in select mode.
        QCOMPARE(m_scene->operateMode(), int(GraphicsScene::SelectMode));
    }

    // Relies on the first row of the previous test: that picture covers x 5 to 25 mm and y 5 to 15
    // mm, so (15, 10) lies inside it.
    void thePlacedPicturesAsShown()
    {
        const QString file = screenshot(QStringLiteral("image-tool-placed.png"));
        QVERIFY(!file.isEmpty());
        const QImage shot(file);
        // The picture at the label's top-left corner is drawn there in its blue.
        const QPoint inside = onScreen(QPointF(15, 10)) - m_host->frameGeometry().topLeft();
        const QColor shown = shot.pixelColor(inside);
        // The test accepts the fill of (30, 60, 220) with some tolerance: blue over 180 and red
        // under 80.
        QVERIFY2(shown.blue() > 180 && shown.red() < 80, qPrintable(shown.name()));
    }

    void anUnreadablePictureSaysWhyAndAddsNothing()
    {
        const int before = pictures().size();
        // Read afterwards for the count and texts of the messages shown during this test.
        MessageScript messages;
        QVERIFY(chooseWithTool(QStringLiteral("broken.png")));
        QTRY_COMPARE(messages.shown(), 1);
        QVERIFY2(messages.texts().first().contains(QStringLiteral("broken.png")), qPrintable(messages.texts().first()));
        QCOMPARE(m_scene->operateMode(), int(GraphicsScene::SelectMode));
        // A click on the label after the failed load must add no picture.
        QVERIFY(click(onScreen(QPointF(30, 20))));
        QCOMPARE(pictures().size(), before);
    }

    // The dialog stays where it opened, centred, when a file is loaded, and its
    // lists open at their boxes.
    void theDatabaseDialogStaysWhereItOpened()
    {
        auto *dialog = openDatabaseDialogAfterWriting(m_dir.filePath(QStringLiteral("names.csv")));
        QVERIFY(dialog);
        QTest::qWait(300);
        const QRect opened = dialog->frameGeometry();
        const QRect screen = dialog->screen()->geometry();
        QVERIFY2(centredOn(opened, screen),
                 qPrintable(QStringLiteral("%1,%2").arg(opened.x()).arg(opened.y())));
        auto *kind = dialog->findChild<QComboBox *>(QStringLiteral("styleCombox"));
        QVERIFY(kind);
        // The second import kind is chosen before the file is picked.
        kind->setCurrentIndex(1);
        answerFileDialog(m_dir.path(), {QStringLiteral("names.csv")});
        auto *choose = dialog->findChild<QToolButton *>(QStringLiteral("chooseFileToolButton"));
        QVERIFY(click(globalRect(choose).center()));
        auto *path = dialog->findChild<QLabel *>(QStringLiteral("pathLabel"));
        // The path label shows only the file name.
        QTRY_COMPARE(path->text(), QStringLiteral("names.csv"));
        QTest::qWait(300);
        // Loading the file must not move or resize the dialog's frame.
        QCOMPARE(dialog->frameGeometry(), opened);
        QVERIFY(!screenshot(QStringLiteral("database-dialog-loaded.png")).isEmpty());

        // The list is opened by a real click, and its popup window is reached through
        // view()->window().
        QVERIFY(click(globalRect(kind).center()));
        QWidget *list = kind->view()->window();
        QTRY_VERIFY(list->isVisible());
        const QRect box = globalRect(kind);
        const QRect shown = list->frameGeometry();
        // The list's left edge must be within 10 px of the box's and it must overlap the box
        // vertically within 10 px, so it may open below the box or over it.
        QVERIFY2(qAbs(shown.left() - box.left()) < 10 && shown.top() < box.bottom() + 10 &&
                     shown.bottom() > box.top() - 10,
                 qPrintable(QStringLiteral("list %1,%2 box %3,%4").arg(shown.x()).arg(shown.y()).arg(box.x()).arg(box.y())));
        QVERIFY(!screenshot(QStringLiteral("database-dialog-kind-list.png")).isEmpty());
        kind->hidePopup();
        QCOMPARE(dialog->frameGeometry(), opened);
        dialog->close();
        QTRY_VERIFY(!dialog->isVisible());
    }

    // A new table by the Table tool; a double click on a cell opens its editor
    // over that cell, the cell's own text fitting it.
    void aCellsEditorLiesOverThatCell()
    {
        auto *tool = m_host->findChild<ListViewToolButton *>(QStringLiteral("table"));
        QVERIFY(tool);
        QVERIFY(click(globalRect(tool->leftButton()).center()));
        // Waits for the create type the table tool sets, then places a table at (3, 3) mm.
        QTRY_COMPARE(m_scene->createItemType(), 12);
        QVERIFY(click(onScreen(QPointF(3, 3))));
        TableItem *table = nullptr;
        // Keeps the last TableItem among the label's children.
        for (QGraphicsItem *item : label()->childItems())
            if (auto *found = dynamic_cast<TableItem *>(item))
                table = found;
        QVERIFY(table);
        // The cell at outer index 1 and inner index 0 of cells(), with its rectangle mapped to the
        // scene.
        const TableCellProperty cell = table->cells().at(1).at(0);
        const QRectF area = table->mapRectToScene(table->cellRect(cell));
        QGraphicsView *view = m_scene->views().value(0);
        const QPoint centre = view->viewport()->mapToGlobal(view->mapFromScene(area.center()));
        // A real double click: two clicks 60 ms apart.
        QVERIFY(QProcess::execute("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                                              "click", "--repeat", "2", "--delay", "60", "1"}) == 0);
        // The editor is the first BaseTextItem child of the table; there is none until the double
        // click has been handled.
        auto openEditor = [table]() -> BaseTextItem * {
            for (QGraphicsItem *child : table->childItems())
                if (auto *text = dynamic_cast<BaseTextItem *>(child))
                    return text;
            return nullptr;
        };
        QTRY_VERIFY(openEditor());
        BaseTextItem *editor = openEditor();
        const QRectF covered = editor->sceneBoundingRect();
        // The editor's scene rectangle must match the cell's position and size within 1e-6.
        QVERIFY2((covered.topLeft() - area.topLeft()).manhattanLength() < 1e-6 &&
                     qAbs(covered.width() - area.width()) < 1e-6 && qAbs(covered.height() - area.height()) < 1e-6,
                 qPrintable(QStringLiteral("editor %1x%2, cell %3x%4")
                                .arg(covered.width()).arg(covered.height()).arg(area.width()).arg(area.height())));
        // One line of the cell's font must fit the cell's height.
        QVERIFY(QFontMetricsF(table->cellFont(cell)).height() <= area.height());
        // Types three characters 40 ms apart; the Return below commits them, after which the first
        // entry of the cell's text list must read Ab1.
        QVERIFY(QProcess::execute("xdotool", {"type", "--delay", "40", "Ab1"}) == 0);
        QTRY_COMPARE(editor->toPlainText(), QStringLiteral("Ab1"));
        QVERIFY(!screenshot(QStringLiteral("table-cell-editor.png")).isEmpty());
        QVERIFY(QProcess::execute("xdotool", {"key", "Return"}) == 0);
        QTRY_COMPARE(table->cells().at(1).at(0).textProperty.textlist.value(0), QStringLiteral("Ab1"));
    }

    // Under a window manager that frames windows (openbox), as the program is
    // used (last: the manager's coming and going moves the windows): a .csv whose long name widens the dialog leaves it where it opened,
    // and its import-type list opens at its box, as the X server has them.
    void theDatabaseDialogStaysWhereItOpenedUnderAWindowManager()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("openbox or xwininfo is missing (packages openbox, x11-utils)");
        // HOME and XDG_CONFIG_HOME point into an empty temporary folder, so openbox starts with no
        // existing configuration.
        QTemporaryDir openboxHome;
        QProcess openbox;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), openboxHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), openboxHome.path());
        openbox.setProcessEnvironment(environment);
        openbox.start(QStringLiteral("openbox"), QStringList());
        QVERIFY(openbox.waitForStarted(5000));
        // Gives openbox 1.5 s to take over the display before any window is measured.
        QTest::qWait(1500);
        // Stops openbox on every exit from the test, including an early return from a failed
        // QVERIFY.
        auto stopOpenbox = qScopeGuard([&openbox] {
            openbox.terminate();
            openbox.waitForFinished(5000);
        });

        const QString folder = m_dir.filePath(QStringLiteral("a rather long folder name for the data files"));
        QVERIFY(QDir().mkpath(folder));
        const QString name = QStringLiteral("customer addresses and order numbers for the spring labels.csv");
        auto *dialog = openDatabaseDialogAfterWriting(folder + QLatin1Char('/') + name);
        QVERIFY(dialog);
        QTest::qWait(500);
        // The X server's position of the dialog, used as the reference for the rest of the test.
        const QRect opened = serverRect(dialog);
        const QRect screen = dialog->screen()->geometry();
        QVERIFY2(centredOn(opened, screen),
                 qPrintable(QStringLiteral("%1,%2").arg(opened.x()).arg(opened.y())));
        auto *kind = dialog->findChild<QComboBox *>(QStringLiteral("styleCombox"));
        QVERIFY(kind);
        kind->setCurrentIndex(1);
        answerFileDialog(folder, {name});
        auto *choose = dialog->findChild<QToolButton *>(QStringLiteral("chooseFileToolButton"));
        // Clicked where the X server shows the button.
        QVERIFY(click(opened.topLeft() + choose->mapTo(dialog, choose->rect().center())));
        auto *path = dialog->findChild<QLabel *>(QStringLiteral("pathLabel"));
        QTRY_COMPARE(path->text(), name);
        QTest::qWait(500);
        // Only the top-left corner is compared, since the long name may widen the dialog.
        QCOMPARE(serverRect(dialog).topLeft(), opened.topLeft());
        QVERIFY(!screenshot(QStringLiteral("database-dialog-long-name.png")).isEmpty());

        // The box is placed from the server's dialog origin plus the combo's offset inside the
        // dialog, not from Qt's own global mapping.
        const QRect box(opened.topLeft() + kind->mapTo(dialog, QPoint()), kind->size());
        QVERIFY(click(box.center()));
        QWidget *list = kind->view()->window();
        QTRY_VERIFY(list->isVisible());
        QTest::qWait(300);
        // The list's position is also taken from the X server.
        const QRect shown = serverRect(list);
        QVERIFY2(qAbs(shown.left() - box.left()) < 10 && shown.top() < box.bottom() + 10 &&
                     shown.bottom() > box.top() - 10,
                 qPrintable(QStringLiteral("list %1,%2 box %3,%4").arg(shown.x()).arg(shown.y()).arg(box.x()).arg(box.y())));
        kind->hidePopup();
        dialog->close();
        QTRY_VERIFY(!dialog->isVisible());
    }
};

// Registers the class with the project's test runner; the .moc include compiles the Q_OBJECT class
// defined in this .cpp file.
TESSRA_TEST(NewUserWindowTest)
#include "NewUserWindowTest.moc"
