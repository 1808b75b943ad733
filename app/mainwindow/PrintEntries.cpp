/*
 * Opens the modal print dialog for either the front tab's label or a fast print of a document
 * given by id or name, and tears it down again on close. showPrintPreview is the shared path. It
 * refuses while a dialog is shown or a job runs, and wires the dialog through PrintDialogWiring
 * before and after the engine is filled. It also records in m_printedScene the tab being printed,
 * null for a fast print, and hands the preview scene's view to the dialog. printRecord later uses
 * that recorded scene to advance its label's remembered serials by the printed count.
 */
#include "PrintEntries.h"

#include "ActionMaps.h"
#include "CenterWidget.h"
#include "CommonHelpers.h"
#include "DataController.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "Helper.h"
#include "IOManager.h"
#include "Log.h"
#include "LoginPromptRequestProc.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "PaperItem.h"
#include "PaperText.h"
#include "PrintDialogWiring.h"
#include "PrintManagement.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "SerialNumber.h"
#include "UserLoginDataProc.h"
#include "WndManager.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QTimer>

using namespace mainwindow;

// Parented to the window, so it lives as long as the window; the one wiring object made here
// serves every dialog opened later.
PrintEntries::PrintEntries(MainWidget *window, FootWidget *footBar)
    : QObject(window), m_window(window), m_wiring(new PrintDialogWiring(window, footBar))
{
}

bool PrintEntries::isPrintDialogVisible() const
{
    // The dialog is found by object name among the window's children; once printDialogClosed has
    // set its parent to null it is no longer found, even before deleteLater runs.
    const auto *dialog = m_window->findChild<QWidget *>(QStringLiteral("PrintManagement"));
    return dialog && dialog->isVisible();
}

bool PrintEntries::mayStopPrinting()
{
    PrintRender *engine = PrintRender::getInstance();
    if (!engine->isPrinting())
        return true;
    const int answer = showMessage(
        QCoreApplication::translate("MainWidget", "Printing is running. Do you want to stop printing?"),
        kWarningConfirmCancel);
    // Answer 1 stops the job and allows the exit, answer 2 refuses the exit, and any other answer
    // allows it with the job left running.
    if (answer == 1)
        engine->stopPrinting();
    return answer != 2;
}

void PrintEntries::printCurrentLabel()
{
    // The scene is read before the paper check; without a paper nothing is shown, but the login
    // prompt below is still checked.
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = m_window->currentPaper();
    if (paper) {
        const int kind = m_window->m_centerWidget->currentTabIconType();
        // These go to the engine as varParam; docType and fileType both carry the tab's icon kind.
        const QVariantMap param{
            {QStringLiteral("docType"), kind},
            {QStringLiteral("id"), paperText(paper, "cloudId")},
            {QStringLiteral("fatherId"), paperText(paper, "fatherId")},
            {QStringLiteral("fileFolderName"), paperText(paper, "fileFolderName")},
            {QStringLiteral("dbId"), paper->databaseCloudId()},
            {QStringLiteral("dbName"), paper->databaseFile()},
            {QStringLiteral("fileType"), kind},
            {QStringLiteral("keyword"), paperText(paper, "keyword")},
            {QStringLiteral("projectId"), paper->property("projectId").toInt()},
            {QStringLiteral("authority"), paper->property("authority").toInt()},
            {QStringLiteral("shareType"), paper->property("shareType").toInt()},
        };
        // The label is serialised with its child items into the XML that the engine prints.
        const QString text = IOManager::instance()->toXmlString(paper, paper->childItems());
        showPrintPreview(0, scene->getDataFileKey(), text, param);
    }
    LoginPromptRequestProc::getInstance().checkLoginPrompt();
}

void PrintEntries::fastPrint(const QString &idOrName, const QString &xmlData, const QVariant &param)
{
    // Only the authority differs from a label print; kFastPrintAuthority selects the fast-print
    // branch of showPrintPreview.
    showPrintPreview(kFastPrintAuthority, idOrName, xmlData, param);
}

void PrintEntries::openPrintPreviewPage(int n)
{
    // Only page 1 opens the preview; any other page is ignored.
    if (n != 1)
        return;
    // The action states are reset from map 0 first, then action 14 is enabled before the dialog
    // opens.
    m_window->setActionStateChanged(m_window->m_actionMaps->getActionMap(0));
    m_window->setActionStateChanged({{14, true}});
    printCurrentLabel();
}

void PrintEntries::showPrintPreview(int authority, const QString &idOrName, const QString &xmlData,
                                    const QVariant &varParam)
{
    // Never a second dialog: a visible one ends the call, and a busy engine is reported through
    // the hub's signal instead.
    if (isPrintDialogVisible()) {
        LOG_TRACE("PrintView had visible.");
        return;
    }
    PrintRender *engine = PrintRender::getInstance();
    if (engine->isPrinting()) {
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        return;
    }
    m_wiring->connectEngineOnce();
    m_window->deselectAllItems();
    // Parented to the window so isPrintDialogVisible finds it. The before-fill wiring is made
    // before the engine is filled, so anything the fill emits already reaches the dialog.
    auto *dialog = new PrintManagement(m_window);
    m_wiring->connectBeforeFill(dialog);
    WndManager::centerOnScreen(dialog);
    dialog->setModal(true);
    dialog->show();
    // Kept on the engine so that releaseFastPrintData can later tell a fast print from a label
    // print.
    engine->setProperty("authority", authority);
    QString name;
    if (authority == kFastPrintAuthority) {
        // With no scene recorded, printRecord advances no tab's serials after a fast print.
        m_printedScene = nullptr;
        QVariantMap map = varParam.toMap();
        engine->fastPrintInitData(idOrName, xmlData, map);
        // The data source is chosen in order: a dbId in the parameters, else an excelid in the
        // XML, else a databasefile from the XML loaded with a comma separator; with none of these,
        // nothing is loaded.
        const QString dbId = map.value(QStringLiteral("dbId")).toString();
        if (!dbId.isEmpty()) {
            m_window->getFileDetail(dbId, 2);
        } else {
            const PaperProperty paper = IOManager::instance()->parsePaperProperty(xmlData);
            if (!paper.excelid.isEmpty()) {
                m_window->getFileDetail(paper.excelid, 2);
            } else if (!paper.databasefile.isEmpty()) {
                map.insert(QStringLiteral("databasefile"), paper.databasefile);
                if (PaperItem *preview = PrintScene::getInstance()->getPaperItem())
                    preview->setDatabaseFile(paper.databasefile);
                DatabaseManager::instance()->loadDbFileFromDdlSlot(idOrName, paper.databasefile, 0, 1,
                                                                   QStringLiteral(","));
            }
        }
        name = map.value(QStringLiteral("fileName")).toString();
    } else {
        GraphicsScene *scene = GraphicsScene::currentScene();
        PaperItem *paper = m_window->currentPaper();
        // Recorded before the null check, so a missing scene leaves m_printedScene null.
        m_printedScene = scene;
        if (!scene || !paper) {
            LOG_ERROR("NULL == g_scene");
        } else {
            // Printing starts from the record the tab currently shows, using the paper's own dpi
            // and font dpi.
            const int record = DataController::instance()->getCurrentIndex(scene->getDataFileKey());
            engine->initData(record, idOrName, xmlData, paper->property("dpi").toDouble(),
                             paper->property("fontdpi").toDouble(), varParam);
            if (PaperItem *preview = PrintScene::getInstance()->getPaperItem())
                preview->setPrinterDpi(paper->printerDpi());
            name = m_window->currentTabTitle();
        }
    }
    PrintScene *previewScene = PrintScene::getInstance();
    // The preview scene's first view is reused; a new one, parented to the dialog, is made only
    // when the scene has no view at all.
    QGraphicsView *preview = previewScene->views().isEmpty() ? new QGraphicsView(previewScene, dialog)
                                                             : previewScene->views().first();
    dialog->addPreviewView(preview);
    // Queued 50 ms later on the preview scene, so the fit runs only after the view has been added
    // and the event loop has run.
    QTimer::singleShot(50, previewScene, &PrintScene::viewzoomFit);
    m_wiring->connectAfterFill(dialog);
    const QString label = QCoreApplication::translate("MainWidget", "File Name:");
    // The name is the fileName parameter for a fast print or the tab title otherwise; it stays
    // empty when the scene or paper was missing.
    dialog->setOutputFilePath(name, label + name);
    engine->setDocName(name);
}

void PrintEntries::printDialogClosed(QObject *dialog)
{
    // While a job runs, the dialog and the fast-print data are both kept.
    if (!dialog || PrintRender::getInstance()->isPrinting())
        return;
    releaseFastPrintData();
    if (auto *widget = qobject_cast<QWidget *>(dialog))
        widget->setParent(nullptr);
    dialog->deleteLater();
}

// A fast print's data belongs to that print alone: it goes with the dialog,
// however the dialog went, and without the registry's announcements, which
// would reset the record buttons and the foot bar of the tab in front. A
// running job drops it itself when it ends.
void PrintEntries::releaseFastPrintData()
{
    PrintRender *engine = PrintRender::getInstance();
    if (engine->isPrinting() || engine->property("authority").toInt() != kFastPrintAuthority)
        return;
    PrintScene *preview = PrintScene::getInstance();
    // The parsers are keyed by the preview scene's data file key and are removed only when the
    // preview holds a paper.
    if (preview->getPaperItem()) {
        DatabaseManager::instance()->removeTempParser(preview->getDataFileKey());
        DatabaseManager::instance()->removeParser(preview->getDataFileKey());
    }
}

void PrintEntries::printRecord(int count)
{
    // Only a print of a tab's own label advances that tab's remembered serials.
    GraphicsScene *scene = m_printedScene;
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (!paper)
        return;
    // Static, so the pattern is built once for every call.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    bool anyChanged = false;
    for (QGraphicsObject *object : segmentItems(paper)) {
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        const QList<int> addOrSub = object->property("addorsublist").value<QList<int>>();
        const QList<int> repeats = object->property("repeatlist").value<QList<int>>();
        const QList<int> intervals = object->property("intervallist").value<QList<int>>();
        const QList<bool> memory = object->property("memorylist").value<QList<bool>>();
        bool changed = false;
        for (int i = 0; i < texts.size() && i < kinds.size(); ++i) {
            // Only entries whose data source is kind 2 and whose memory flag is set advance; a
            // missing flag counts as false.
            if (kinds.at(i) != 2 || !memory.value(i))
                continue;
            const QStringList runs = extractNumbers(texts.at(i));
            if (runs.isEmpty())
                continue;
            QRegularExpressionMatch last;
            // Only the last digit run is replaced: in "A12-0045" the matches are "12" and "0045",
            // so the span starting at 4 with length 4 is rewritten.
            for (auto it = digits.globalMatch(texts.at(i)); it.hasNext();)
                last = it.next();
            // The next value comes from the entry's add-or-subtract, interval and repeat settings,
            // with count + 1 passed as both counts.
            const QString next = CoreMethod::getSerialFormat(CoreMethod::formatSerialData(
                addOrSub.value(i), intervals.value(i), repeats.value(i), count + 1, runs.last(), count + 1));
            texts[i].replace(last.capturedStart(), last.capturedLength(), next);
            changed = true;
        }
        // The text list is written back only when at least one entry changed.
        if (changed) {
            object->setProperty("textlist", texts);
            anyChanged = true;
        }
    }
    // Action 4 is enabled only when the printed tab is still the one in front.
    if (anyChanged && scene == GraphicsScene::currentScene())
        m_window->setActionStateChanged({{4, true}});
}
