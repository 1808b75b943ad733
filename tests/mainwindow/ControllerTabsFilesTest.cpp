/*
 * Drives the main window through a ControllerFixture to check tab titles, closing and exiting with
 * modified documents, the folders file dialogs open in, saving and reopening under any spelling of
 * a path, the recent-files list, and PDF and image exports. Message boxes raised inside a
 * MessageScript's scope take its answers in order, and their texts are recorded. answerSaves and
 * the FileChooser hooks supply what a save or open dialog returns, and captions lists the save
 * dialogs that were asked. init empties IOManager's recent list before each test, while m_folder
 * is one temporary directory shared by all tests of the object.
 */
#include "CCustomMenu.h"
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "ControllerFixture.h"
#include "FileMenuButton.h"
#include "FootWidget.h"
#include "HostWidget.h"
#include "IOManager.h"
#include "PaperItem.h"
#include "RectItem.h"
#include "RectItemProperty.h"
#include "TestRegistry.h"
#include "ToolBar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Reads the stored recent list through IOManager, so the checks see what is kept rather than what
// a menu shows.
QStringList recentPaths()
{
    IOManager *io = IOManager::instance();
    return io->recentFilePaths(io->readRecentFiles());
}

void markModified(MainWidget *main)
{
    // Sets action state 4 to true; the tests read the result back through isTabModified for the
    // tab that was current.
    main->setActionStateChanged({{4, true}});
}

} // namespace

class ControllerTabsFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The recent list persists in IOManager between tests, so each test starts from an empty
        // list.
        IOManager::instance()->clearRecentFiles();
        QVERIFY(m_folder.isValid());
    }

    void newLabelsTakeTheFirstFreeTitle()
    {
        ControllerFixture f;
        for (int i = 0; i < 3; ++i)
            f.newLabel();
        QCOMPARE(f.main()->tabTitles(),
                 (QStringList{"Startup Page", "New Label1", "New Label2", "New Label3"}));
        QCOMPARE(tabsOf(f.main())->tabName(2), QString("New Label2"));
        // Titles take the lowest free number: after New Label2 is closed, the next new label is
        // named New Label2 again but is added as the last tab.
        tabsOf(f.main())->setCurrentIndex(2);
        f.main()->action_close_triggered();
        QCOMPARE(f.main()->tabTitles(), (QStringList{"Startup Page", "New Label1", "New Label3"}));
        f.newLabel();
        QCOMPARE(f.main()->tabTitles().last(), QString("New Label2"));
        QCOMPARE(f.main()->footWidget()->paperLabel()->text(), QString("Label:(New Label2)40mm*30mm"));
    }

    void closingTheLastTabLeavesNoScene()
    {
        ControllerFixture f;
        f.newLabel();
        QVERIFY(GraphicsScene::currentScene());
        // Closing the only label clears the current scene and leaves the start page, with action
        // states 4 and 1 turning false and true.
        f.main()->action_close_triggered();
        QVERIFY(!GraphicsScene::currentScene());
        QCOMPARE(tabsOf(f.main())->count(), 1);
        QCOMPARE(f.main()->actionState(4), QVariant(false));
        QCOMPARE(f.main()->actionState(1), QVariant(true));
        // The start page has nothing to close.
        f.main()->action_close_triggered();
        QCOMPARE(tabsOf(f.main())->count(), 1);
    }

    // Close of a modified tab: Cancel keeps it, No drops it, Yes closes only
    // after a save that happened.
    void closeAsksForAModifiedTab()
    {
        ControllerFixture f;
        f.newLabel();
        markModified(f.main());
        {
            // The script's first answer, 3, leaves the modified tab open, and the question names
            // the tab by its title.
            MessageScript script({3});
            f.main()->action_close_triggered();
            QCOMPARE(script.texts(), QStringList{"Do you want to save the \"New Label1\" document?"});
        }
        QCOMPARE(tabsOf(f.main())->count(), 2);
        // The save dialog now returns an empty path, so answer 1 leads to a save that never
        // happens and the tab stays open, still modified.
        f.answerSaves(QString());
        {
            MessageScript script({1});
            f.main()->action_close_triggered();
        }
        QCOMPARE(tabsOf(f.main())->count(), 2);
        QVERIFY(f.main()->isTabModified(1));
        {
            // Answer 2 closes the tab without saving.
            MessageScript script({2});
            f.main()->action_close_triggered();
        }
        QCOMPARE(tabsOf(f.main())->count(), 1);
    }

    void exitAsksForEveryModifiedTab()
    {
        ControllerFixture f;
        f.newLabel();
        markModified(f.main());
        f.newLabel();
        // The current tab is clean; the background one is not.
        QVERIFY(!f.main()->isTabModified(2));
        QVERIFY(f.main()->isTabModified(1));
        {
            // Only the modified background tab is asked about; answer 3 makes
            // action_exit_triggered return false with all three tabs left.
            MessageScript script({3});
            QVERIFY(!f.main()->action_exit_triggered(true));
            QCOMPARE(script.texts(), QStringList{"Do you want to save the \"New Label1\" document?"});
        }
        QCOMPARE(tabsOf(f.main())->count(), 3);
        {
            // Answer 2 drops the modified tab, then answer 1 confirms the exit question, so the
            // call returns true.
            MessageScript script({2, 1});
            QVERIFY(f.main()->action_exit_triggered(true));
            QCOMPARE(script.texts(), (QStringList{"Do you want to save the \"New Label1\" document?",
                                                  "Confirm to exit Tessra software?"}));
        }
        // The clean tab stays open: nothing of it is lost.
        QCOMPARE(tabsOf(f.main())->count(), 2);
        {
            // Answer 2 to the first question now makes the call return false.
            MessageScript script({2});
            QVERIFY(!f.main()->action_exit_triggered(true));
        }
    }

    void exitWithOnlyTheStartPageAsksOnce()
    {
        ControllerFixture f;
        MessageScript script({1});
        QVERIFY(f.main()->action_exit_triggered(true));
        QCOMPARE(script.texts(), QStringList{"Confirm to exit Tessra software?"});
        QVERIFY(!f.main()->action_exit_triggered(false));
    }

    // The window manager's close runs the close path; a cancelled save keeps
    // the program and its single-instance segment.
    void cancelledExitStillHandsOver()
    {
        // mainWidgetInstance is set for this test and cleared at its end, together with the
        // current scene.
        HostWidget host;
        mainWidgetInstance = host.mainWidget();
        // For the first instance initSharedMemory returns false; the second MainWidget below gets
        // true and is not the segment's creator.
        QVERIFY(!host.mainWidget()->initSharedMemory());
        host.show();
        host.mainWidget()->newLabelToolButtonClickedSlot(PaperProperty());
        markModified(host.mainWidget());
        {
            MessageScript script({3, 3});
            // Both questions get answer 3, so the window stays visible and the segment stays in
            // place.
            emit host.mainWidget()->exitSignal();
            QCOMPARE(script.texts().size(), 2);
        }
        QVERIFY(host.isVisible());
        QVERIFY(MainWidget::isAnotherInstanceRunning());
        {
            // A second start finds the first and may hand its documents over.
            MainWidget second;
            QVERIFY(second.initSharedMemory());
            QVERIFY(!second.isSharedMemoryCreator());
        }
        QCOMPARE(tabsOf(host.mainWidget())->count(), 2);
        {
            MessageScript script({2, 1});
            // host.close takes the same path: answer 2 drops the modified tab and answer 1
            // confirms the exit, so the window hides.
            host.close();
        }
        QVERIFY(!host.isVisible());
        mainWidgetInstance = nullptr;
        GraphicsScene::setCurrentScene(nullptr);
    }

    // Start-up moves the current folder to the program's; no dialog may start
    // there. Each kind starts where the last file of its kind was, else in the
    // documents folder.
    void fileDialogsStartInTheLastFolderOfTheirKind()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        QTemporaryDir programFolder;
        const QString startFolder = QDir::currentPath();
        // The working folder moves to a temporary program folder and is restored before
        // programFolder removes it at the end of the scope.
        QDir::setCurrent(programFolder.path());
        ControllerFixture f;
        f.newLabel();
        QStringList starts;
        // Both hooks record the folder each dialog starts in and return nothing, so no file is
        // opened or saved.
        FileChooser::setOpenAnswer([&](const QString &, const QString &dir, const QString &) {
            starts << dir;
            return QStringList();
        });
        FileChooser::setSaveAnswer([&](const QString &, const QString &dir, const QString &) {
            starts << dir;
            return QString();
        });
        const auto askEveryKind = [&] {
            starts.clear();
            // Kinds 1, 3 and 4 are the open dialogs exercised; askSaveFilePath adds the save
            // dialog as the fourth start.
            for (const int kind : {1, 3, 4})
                f.main()->openLocalFileSlot(kind);
            f.main()->askSaveFilePath();
        };
        IOManager *io = IOManager::instance();
        // Nothing held, or folders that are gone or relative.
        io->writeOpenFilePath(QString());
        io->writeDefaultImagePath(QString());
        // A save folder that does not exist is treated like an unset one.
        io->writeSaveFilePath(m_folder.filePath("gone/"));
        askEveryKind();
        QCOMPARE(starts.size(), 4);
        for (const QString &start : starts.mid(0, 3))
            QCOMPARE(start, documents + "/");
        QCOMPARE(starts.at(3), documents + "/New Label1");

        io->writeOpenFilePath(m_folder.path());
        io->writeDefaultImagePath(m_folder.filePath("picture.png"));
        io->writeSaveFilePath(m_folder.path());
        askEveryKind();
        // With folders stored, kind 1 starts in the open folder with a trailing slash, kinds 3 and
        // 4 in the stored image file's own path, and the save dialog in the save folder with the
        // tab title as the file name.
        QCOMPARE(starts, (QStringList{m_folder.path() + "/", m_folder.filePath("picture.png"),
                                      m_folder.filePath("picture.png"), m_folder.filePath("New Label1")}));
        for (const QString &start : starts)
            QVERIFY2(!start.startsWith(programFolder.path()), qPrintable(start));
        QDir::setCurrent(startFolder);
    }

    void saveAddsTheSuffixAndReopensInOneTab()
    {
        ControllerFixture f;
        f.newLabel();
        markModified(f.main());
        // A path without a suffix: the saved file gets .tsr appended, and its canonicalFilePath is
        // what the recent list and the open documents hold.
        const QString bare = m_folder.filePath("box");
        f.answerSaves(bare);
        QVERIFY(f.main()->action_save_triggered());
        const QString saved = QFileInfo(bare + ".tsr").canonicalFilePath();
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY(!f.main()->isTabModified(1));
        QCOMPARE(f.main()->tabTitles().at(1), QString("box"));
        QCOMPARE(recentPaths(), QStringList{saved});
        QVERIFY(f.main()->isDocumentOpen(saved));
        // Later saves go to the same file without asking.
        f.answerSaves(QString());
        markModified(f.main());
        QVERIFY(f.main()->action_save_triggered());
        QCOMPARE(f.captions(), QStringList{"Save"});

        // The sub folder has to exist for the sub/.. spelling to resolve to the saved file.
        QVERIFY(QDir(m_folder.path()).mkpath("sub"));
        QVERIFY(QFile::link(saved, m_folder.filePath("link.tsr")));
        QSignalSpy announced(f.main(), &MainWidget::openFileIndexSignal);
        // Four spellings of one file (./, sub/.., a symbolic link and the canonical path) all
        // resolve to the open document: no tab is added, each open emits the signal, and the last
        // one carries the canonical path.
        for (const QString &spelling : {m_folder.path() + "/./box.tsr", m_folder.path() + "/sub/../box.tsr",
                                        m_folder.filePath("link.tsr"), saved})
            f.main()->openFile(spelling, QString(), false);
        QCOMPARE(tabsOf(f.main())->count(), 2);
        QCOMPARE(announced.size(), 4);
        QCOMPARE(announced.last().at(0).toString(), saved);

        f.main()->action_close_triggered();
        QVERIFY(!f.main()->isDocumentOpen(saved));
        // Reopened under a non-canonical spelling, the document is still recorded under its
        // canonical path.
        f.main()->openFile(m_folder.path() + "/sub/../box.tsr", QString(), false);
        QCOMPARE(tabsOf(f.main())->count(), 2);
        QCOMPARE(f.main()->tabTitles().at(1), QString("box"));
        QCOMPARE(f.main()->documentPaths(), QStringList{saved});
    }

    void damagedDocumentLeavesTheRecentList()
    {
        ControllerFixture f;
        const QString path = m_folder.filePath("damaged.tsr");
        f.main()->updateRecentFiles(path, QString(), false);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file exists but holds no label, so opening it fails with the same message a
            // missing file gives.
            file.write("not a label document");
        }
        QCOMPARE(recentPaths(), QStringList{path});
        MessageScript script({1});
        f.main()->openFile(path, QString(), false);
        QCOMPARE(script.texts(), QStringList{"File does not exist or path error!"});
        // Unlike a missing file, a damaged one is removed from the recent list; action state 13
        // goes false with the list empty, and no tab is added.
        QVERIFY(recentPaths().isEmpty());
        QCOMPARE(f.main()->actionState(13), QVariant(false));
        QCOMPARE(tabsOf(f.main())->count(), 1);
    }

    void missingDocumentKeepsItsRecentEntry()
    {
        ControllerFixture f;
        const QString path = m_folder.filePath("gone.tsr");
        f.main()->updateRecentFiles(path, QString(), false);
        MessageScript script({1});
        f.main()->openFile(path, QString(), false);
        QCOMPARE(script.texts(), QStringList{"File does not exist or path error!"});
        QCOMPARE(recentPaths(), QStringList{path});
    }

    void recentListKeepsFiftyEntries()
    {
        ControllerFixture f;
        // 51 additions against a limit of 50: the first, label0, is pushed out, the newest stays,
        // and the recent menu shows one action per kept entry.
        for (int i = 0; i < 51; ++i)
            f.main()->updateRecentFiles(m_folder.filePath(QString("label%1.tsr").arg(i)), QString(), false);
        const QStringList paths = recentPaths();
        QCOMPARE(paths.size(), 50);
        QVERIFY(!paths.contains(m_folder.filePath("label0.tsr")));
        QVERIFY(paths.contains(m_folder.filePath("label50.tsr")));
        const QList<QAction *> actions = f.main()->toolBar()->getFileMenuButton()->recentMenu()->actions();
        QCOMPARE(actions.size(), 50);
        QCOMPARE(f.main()->actionState(13), QVariant(true));
    }

    void recentOpenReopensTheSavedLabel()
    {
        ControllerFixture f;
        f.newLabel();
        f.answerSaves(m_folder.filePath("again.tsr"));
        QVERIFY(f.main()->action_save_triggered());
        f.main()->action_close_triggered();
        QCOMPARE(tabsOf(f.main())->count(), 1);
        const QList<QAction *> actions = f.main()->toolBar()->getFileMenuButton()->recentMenu()->actions();
        QCOMPARE(actions.size(), 1);
        // The menu action shows the file name with its suffix, while the reopened tab shows it
        // without.
        QCOMPARE(actions.first()->text(), QString("again.tsr"));
        f.main()->openRecentFileSlot(actions.first());
        QCOMPARE(tabsOf(f.main())->count(), 2);
        QCOMPARE(f.main()->tabTitles().at(1), QString("again"));
    }

    void saveLocallyTurnsACloudLabelLocal()
    {
        ControllerFixture f;
        // A tab created as a cloud document under the id 77, then registered as open under that
        // id.
        f.main()->createLabelTab(true, PaperProperty(), 2, "cloud label", "77", "5");
        f.main()->addOpenDocument("77", new OpenDocumentInfo{});
        f.answerSaves(m_folder.filePath("local copy"));
        f.main()->action_saveas_triggered();
        PaperItem *paper = GraphicsScene::currentScene()->getPaperItem();
        // Saving locally clears the paper's cloudId and fatherId, forgets the cloud id among the
        // open documents and sets the tab's icon type to 0.
        QCOMPARE(paper->property("cloudId").toString(), QString());
        QCOMPARE(paper->property("fatherId").toString(), QString());
        QVERIFY(!f.main()->isDocumentOpen("77"));
        QCOMPARE(f.main()->tabTitles().at(1), QString("local copy"));
        QCOMPARE(f.main()->centerWidget()->currentTabIconType(), 0);
        QVERIFY(QFileInfo::exists(m_folder.filePath("local copy.tsr")));
    }

    void pdfExportFillsItsPage()
    {
        ControllerFixture f;
        PaperProperty paper;
        paper.shapeindex = 0;
        GraphicsScene *scene = f.newLabel(paper);
        // A filled rectangle across the whole label.
        const QRectF sheet = scene->getPaperItem()->boundingRect();
        RectItemProperty record;
        record.l = 0;
        record.t = 0;
        record.w = sheet.width();
        record.h = sheet.height();
        record.pattern = 1;
        (new RectItem(scene->getPaperItem()))->initProperty(record);
        QImage picture = scene->getPaperItem()->getPaperImage();
        // The label's picture is 1000 by 750 pixels, while the PDF page must measure 100 by 75
        // points.
        QCOMPARE(picture.size(), QSize(1000, 750));
        const QString path = m_folder.filePath("label");
        f.answerSaves(path);
        f.main()->action_saveaspdf_triggered();
        QCOMPARE(f.captions(), QStringList{"Save PDF"});
        const QString pdf = path + ".pdf";
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(20000));
        const QByteArray pageInfo = info.readAllStandardOutput();
        QVERIFY2(QString(pageInfo).contains(QRegularExpression("Page size:\\s+100 x 75 pts")), pageInfo.constData());
        // The page is drawn as the label's picture, edge to edge.
        QProcess raster;
        // At 72 dpi one point is one pixel, so the single PNG page is 100 by 75 pixels.
        raster.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, m_folder.filePath("page")});
        QVERIFY(raster.waitForFinished(20000));
        const QImage page(m_folder.filePath("page.png"));
        QCOMPARE(page.size(), QSize(100, 75));
        const QImage expected = picture.scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        // Counts pixels whose grey differs from the scaled label picture by more than 60; fewer
        // than 150 of the 7500 (2%) may differ.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qAbs(qGray(page.pixel(x, y)) - qGray(expected.pixel(x, y))) > 60)
                    ++differing;
        QVERIFY2(differing < 150, qPrintable(QString::number(differing)));
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 100;
        // More than 80% of the page, 6000 of 7500 pixels, must be darker than grey 100, since the
        // filled rectangle covers the label.
        QVERIFY2(dark > page.width() * page.height() * 8 / 10, qPrintable(QString::number(dark)));
    }

    void imageExportsWriteTheirFormat()
    {
        ControllerFixture f;
        f.newLabel();
        f.answerSaves(m_folder.filePath("shot"));
        f.main()->action_saveaspng_triggered();
        QCOMPARE(QImage(m_folder.filePath("shot.png")).size(), QSize(1000, 750));
        f.main()->action_saveasjpg_triggered();
        QCOMPARE(QImage(m_folder.filePath("shot.jpg")).size(), QSize(1000, 750));
        QCOMPARE(f.captions(), (QStringList{"Save Image", "Save Image"}));
        // Exports neither mark the tab modified nor enter the recent list.
        QVERIFY(!f.main()->isTabModified(1));
        QVERIFY(recentPaths().isEmpty());
    }

private:
    // Created together with the test object and shared by every test in it; each test writes under
    // its own file names.
    QTemporaryDir m_folder;
};

TESSRA_TEST(ControllerTabsFilesTest)

#include "ControllerTabsFilesTest.moc"
