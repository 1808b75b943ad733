/*
 * Connects the current label to a data file and walks through its records. The data-source dialog
 * is created once and wired both ways to the DatabaseManager singleton. Every other method reads
 * that registry's column map, which maps a column key to its list of values, through the scene's
 * data-file key. DataController holds the current record index for each key, counting from 1.
 * confirmUse stores the chosen file and any cloud identity on the paper, loads the file, binds
 * unbound data segments to a column and jumps to the first record. The record-stepping methods
 * move that index and then reset the action states through labelPageChanged.
 */
#include "DataSourceRecords.h"

#include "ActionMaps.h"
#include "CloudReply.h"
#include "CloudRequestFrame.h"
#include "DataBaseManagement.h"
#include "DataController.h"
#include "DataEncryptProc.h"
#include "DatabaseManager.h"
#include "DownLoadFileInfo.h"
#include "FootWidget.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "Log.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "NetworkServer.h"
#include "PaperItem.h"
#include "PaperText.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "UrlCoding.h"
#include "UserLoginDataProc.h"
#include "WndManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <algorithm>

using namespace mainwindow;

// The window is the Qt parent that owns this object, and it is also where every action-state
// change below is sent.
DataSourceRecords::DataSourceRecords(MainWidget *window) : QObject(window), m_window(window) {}

void DataSourceRecords::createDatabaseDialog()
{
    // Only one dialog is ever made, so repeated calls neither create a second dialog nor connect
    // the signals twice.
    if (m_databaseDialog)
        return;
    m_databaseDialog = new DataBaseManagement(m_window);
    m_databaseDialog->setModal(true);
    DatabaseManager *registry = DatabaseManager::instance();
    // The signals run both ways: dialog requests go to the registry, and registry results come
    // back into the dialog's table, tabs and path label.
    connect(m_databaseDialog, &DataBaseManagement::loadTempDbFileSignal, registry,
            &DatabaseManager::loadTempDbFileSlot);
    connect(registry, &DatabaseManager::addTempDbDataSignal, m_databaseDialog,
            &DataBaseManagement::addTempDbDataSlot);
    // Both lambdas only forward the dialog's arguments to the members of this class, so confirmUse
    // and deleteData also stay callable without the dialog.
    connect(m_databaseDialog, &DataBaseManagement::onSureToolBtnClickedSignal, this,
            [this](const QString &id, const QString &filename, int sheet, int firstRow,
                   const QString &spliter,
                   int format) { confirmUse(id, filename, sheet, firstRow, spliter, format); });
    connect(m_databaseDialog, &DataBaseManagement::onDelDataClickedSignal, this,
            [this](const QString &id, const QString &filename, bool isTmpDb) {
                deleteData(id, filename, isTmpDb);
            });
    connect(m_databaseDialog, &DataBaseManagement::onFirstLineState, registry,
            &DatabaseManager::setContainFirstRowField);
    connect(m_databaseDialog, &DataBaseManagement::dataBaseChooseFileSignal, this,
            &DataSourceRecords::chooseFile);
    connect(registry, &DatabaseManager::addTableViewDataSignal, m_databaseDialog,
            &DataBaseManagement::addTableViewData);
    connect(registry, &DatabaseManager::clearTableViewDataSignal, m_databaseDialog,
            &DataBaseManagement::clearTableViewData);
    connect(registry, &DatabaseManager::updateTableViewFieldSignal, m_databaseDialog,
            &DataBaseManagement::updateTableViewField);
    connect(registry, &DatabaseManager::excelPages, m_databaseDialog,
            &DataBaseManagement::addTabHeaderCombox);
    connect(registry, &DatabaseManager::datapathChanged, m_databaseDialog, &DataBaseManagement::setPathLabel);
}

void DataSourceRecords::showDatabaseDialog()
{
    // While a print job runs, the dialog is not opened and the printer-busy signal is emitted
    // instead; refresh applies the same rule.
    if (PrintRender::getInstance()->isPrinting()) {
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        return;
    }
    createDatabaseDialog();
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = m_window->currentPaper();
    // createDatabaseDialog has just made the dialog, so in practice this returns only when there
    // is no current scene or paper.
    if (!m_databaseDialog || !scene || !paper)
        return;
    m_databaseDialog->setTmpDb(false);
    const QString file = paper->databaseFile();
    const QString key = scene->getDataFileKey();
    LOG_TRACE("filename = %s", qUtf8Printable(file));
    DatabaseManager *registry = DatabaseManager::instance();
    QStringList sheets = registry->getSheetList(key);
    QMap<QString, QStringList> columns = registry->getMapColumnData(key);
    QStringList fields = registry->getFieldNameList(key);
    const int firstRow = registry->getFirstRowIsField(key);
    // The registry can still hold data under the key after the paper's file name has been cleared,
    // so an empty name shows no sheets, columns or fields.
    if (file.isEmpty()) {
        sheets.clear();
        columns.clear();
        fields.clear();
    }
    m_databaseDialog->setDataSourceId(key);
    m_databaseDialog->setDatabaseData(file, sheets, columns, fields, firstRow);
    // A cloud data source is an Excel workbook.
    m_databaseDialog->setFileType(paper->databaseCloudId().toInt() > 0 ? 2 : registry->getFileType(key));
    WndManager::centerOnScreen(m_databaseDialog);
    m_databaseDialog->show();
}

void DataSourceRecords::chooseFile()
{
    // Cloud data files need the account session; without it the file comes
    // from this computer.
    LOG_TRACE("offline");
    if (m_databaseDialog)
        m_databaseDialog->chooseDatabaseFile();
}

void DataSourceRecords::refresh()
{
    if (PrintRender::getInstance()->isPrinting()) {
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        return;
    }
    // The clock can be injected through setClock; without one the wall clock is read in
    // milliseconds.
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    // The first call always passes because m_refreshedOnce is false. After a refresh at time t,
    // any call before t + refreshGuardMs is dropped without effect, and a call at exactly t +
    // refreshGuardMs goes through.
    if (m_refreshedOnce && now - m_lastRefresh < MainWidget::refreshGuardMs)
        return;
    m_refreshedOnce = true;
    m_lastRefresh = now;
    PaperItem *paper = m_window->currentPaper();
    // A cloud-linked paper asks the window for the file's details with type 2, and the local file
    // is then not reloaded.
    if (paper && paper->databaseCloudId().toInt() > 0) {
        m_window->getFileDetail(paper->databaseCloudId(), 2);
        return;
    }
    // Any nonzero result from reloadDbFile is treated as a failure and reported.
    if (DatabaseManager::instance()->reloadDbFile() != 0)
        showMessage(QCoreApplication::translate("MainWidget", "Failed to load database."), kErrorConfirm);
}

void DataSourceRecords::setButtonsState(int state)
{
    // Any nonzero state enables the record actions and zero disables them.
    m_window->setActionStateChanged({{MainWidget::recordActionsId, state != 0}});
    GraphicsScene *scene = GraphicsScene::currentScene();
    // Enabling also puts the scene's record index back at 1. That is why callers switch the
    // buttons on before calling firstRecord.
    if (state != 0 && scene)
        DataController::instance()->setCurrentIndex(scene->getDataFileKey(), 1);
}

void DataSourceRecords::loadFinished(const QString &id)
{
    // Nothing happens when the loaded source has no columns or there is no paper.
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(id);
    PaperItem *paper = m_window->currentPaper();
    if (columns.isEmpty() || !paper)
        return;
    // Every bound segment starts at its column's first value.
    for (QGraphicsObject *object : segmentItems(paper)) {
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        const QStringList keys = object->property("currentdatalist").toStringList();
        if (texts.size() != kinds.size() && texts.size() != keys.size())
            continue;
        // Only as many segments as the shortest of the three lists are walked. With 3 texts, 3
        // kinds and 2 keys, index 2 keeps its text.
        const int segments = std::min({int(texts.size()), int(kinds.size()), int(keys.size())});
        for (int i = 0; i < segments; ++i)
            if (kinds.at(i) == 1 && !keys.at(i).isEmpty())
                texts[i] = columns.value(keys.at(i)).value(0);
        // property() hands back a copy, so the edited list has to be written back for the item to
        // see it.
        object->setProperty("textlist", texts);
    }
    setButtonsState(1);
    firstRecord();
}

// An empty filename means the data source is being removed from the label; any other value means
// that file is being loaded as the source.
void DataSourceRecords::confirmUse(const QString &id, const QString &filename, int sheet,
                                   int containFirstRowField, const QString &spliter, int format)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = m_window->currentPaper();
    // Without a scene nothing is stored or loaded, not even on the paper.
    if (!scene)
        return;
    DatabaseManager *registry = DatabaseManager::instance();
    if (paper) {
        // The previous name is kept to tell a changed file from a re-confirmed one.
        const QString old = paper->databaseFile();
        paper->setDatabaseFile(filename);
        // A non-empty id shows that this file was downloaded from the cloud, and its id, URL and
        // hash are then copied onto the paper.
        const DownLoadFileInfo record = NetworkServer::getInstance()->getDownloadFileInfo(filename);
        if (!record.id.isEmpty()) {
            paper->setDatabaseCloudUrl(record.url);
            paper->setDatabaseCloudId(record.id);
            // The cloud keeps no path for a data file: the id and URL find it.
            paper->setDatabaseCloudPath(QString());
            // The recorded hash is used when there is one; otherwise the MD5 of the local file is
            // taken.
            paper->setDatabaseCloudHash(record.hashValue.isEmpty()
                                            ? DataEncryptProc::instance()->fileMd5(filename)
                                            : record.hashValue);
        } else if (filename != old) {
            paper->setDatabaseCloudUrl(QString());
            paper->setDatabaseCloudId(QString());
            paper->setDatabaseCloudPath(QString());
            paper->setDatabaseCloudHash(QString());
        }
        m_window->setActionStateChanged({{4, true}, {52, true}});
    }
    // The registry's current id and name are set before either loading or deleting, so both
    // branches act on the new choice.
    registry->setCurrentId(id);
    registry->setCurrentFileName(filename);
    if (!filename.isEmpty()) {
        registry->loadDbFileSlot(id, filename, sheet, containFirstRowField, spliter, format);
    } else {
        registry->deleteData(id, filename, false);
        m_window->setActionStateChanged({{52, false}});
    }
    m_window->m_footWidget->setSqlstate(filename);
    // The segment items are collected once and used by both the clearing branch and the binding
    // branch.
    const QList<QGraphicsObject *> items = segmentItems(paper);
    // Removing the source deselects every item, blanks the text of each kind-1 segment and
    // disables the record buttons. Column keys stay on the segments, so a later file fills the
    // same columns again.
    if (filename.isEmpty()) {
        for (QGraphicsItem *item : paper ? paper->getAllChildItems() : QList<QGraphicsItem *>())
            item->setSelected(false);
        for (QGraphicsObject *object : items) {
            QStringList texts = object->property("textlist").toStringList();
            const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
            for (int i = 0; i < std::min(int(texts.size()), int(kinds.size())); ++i)
                if (kinds.at(i) == 1)
                    texts[i].clear();
            object->setProperty("textlist", texts);
        }
        setButtonsState(0);
        return;
    }
    const QMap<QString, QStringList> columns = registry->getMapColumnData(id);
    // When no columns are available yet, the method stops here, leaving the segments unbound and
    // the record buttons unchanged.
    if (columns.isEmpty())
        return;
    // A reused parser has its columns already: unbound segments take the first.
    for (QGraphicsItem *item : paper ? paper->getAllChildItems() : QList<QGraphicsItem *>())
        item->setSelected(false);
    // QMap orders its keys, so this is the smallest key, not the first column of the file. With
    // the keys "Age" and "Name", "Age" is chosen.
    const QString firstKey = columns.firstKey();
    for (QGraphicsObject *object : items) {
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        QStringList keys = object->property("currentdatalist").toStringList();
        const int segments = std::min({int(texts.size()), int(kinds.size()), int(keys.size())});
        for (int i = 0; i < segments; ++i) {
            // Only kind-1 segments with no column yet are bound. Segments that already have a key
            // keep it.
            if (kinds.at(i) != 1 || !keys.at(i).isEmpty())
                continue;
            keys[i] = firstKey;
            object->setProperty("currentdatalist", keys);
            // When the first column has no values, the key is still bound but the text is left
            // unchanged.
            if (!columns.value(firstKey).isEmpty())
                texts[i] = columns.value(firstKey).first();
            object->setProperty("textlist", texts);
        }
    }
    setButtonsState(1);
    firstRecord();
}

void DataSourceRecords::deleteData(const QString &id, const QString &filename, bool isTmpDb)
{
    // Temporary data sources are ignored here entirely.
    if (isTmpDb)
        return;
    DatabaseManager *registry = DatabaseManager::instance();
    // The registry's data is always removed, but the paper and the registry's current id and name
    // are cleared only when the paper uses this very file.
    registry->deleteData(id, filename, false);
    PaperItem *paper = m_window->currentPaper();
    if (!paper || paper->databaseFile() != filename)
        return;
    paper->setDatabaseFile(QString());
    paper->setDatabaseCloudUrl(QString());
    paper->setDatabaseCloudId(QString());
    paper->setDatabaseCloudPath(QString());
    paper->setDatabaseCloudHash(QString());
    registry->setCurrentId(QString());
    registry->setCurrentFileName(QString());
}

namespace {

// Makes the property panel, if there is one, show the segment texts again after a record change.
void refreshPanelTexts()
{
    if (ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget())
        panel->updatePropertyValue(QStringLiteral("textlist"), true);
}

} // namespace

// All four navigation methods go through here. The member pointer picks the DataController move
// for the scene's key, and afterwards the action states and the panel are refreshed, in that
// order.
void DataSourceRecords::stepRecord(void (DataController::*step)(const QString &))
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    (DataController::instance()->*step)(scene->getDataFileKey());
    labelPageChanged();
    refreshPanelTexts();
}

void DataSourceRecords::firstRecord() { stepRecord(&DataController::firstRecord); }

void DataSourceRecords::previousRecord() { stepRecord(&DataController::previousRecord); }

void DataSourceRecords::nextRecord() { stepRecord(&DataController::nextRecord); }

void DataSourceRecords::lastRecord() { stepRecord(&DataController::lastRecord); }

// Sets the record actions and action 52 from whether columns exist, then the first/last pair, the
// project rights, action 53 and the zoom pair.
void DataSourceRecords::labelPageChanged()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    const QString key = scene->getDataFileKey();
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(key);
    if (!columns.isEmpty()) {
        m_window->setActionStateChanged({{MainWidget::recordActionsId, true}, {52, true}});
        const int current = DataController::instance()->getCurrentIndex(key);
        // The record count is the length of the first column. With 5 records, index 1 switches
        // 16390 on and 16389 off, and index 5 does the reverse. Index 3 changes neither, so the
        // earlier state stays. With a single record, only the first case applies.
        const int count = columns.first().size();
        if (current == 1)
            m_window->setActionStateChanged({{16390, true}, {16389, false}});
        else if (current == count)
            m_window->setActionStateChanged({{16390, false}, {16389, true}});
    } else {
        m_window->setActionStateChanged({{MainWidget::recordActionsId, false}, {52, false}});
    }
    PaperItem *paper = scene->getPaperItem();
    if (!paper)
        return;
    const int projectId = paper->property("projectId").toInt();
    // A project id of at least 1 together with an authority of 1 applies action map 0 and then
    // switches action 14 on.
    if (projectId >= 1 && paper->property("authority").toInt() == 1) {
        m_window->setActionStateChanged(m_window->m_actionMaps->getActionMap(0));
        m_window->setActionStateChanged({{14, true}});
    }
    // Action 53 is switched off for a project label or a paper with a non-empty keyword.
    if (projectId >= 1 || !paperText(paper, "keyword").isEmpty())
        m_window->setActionStateChanged({{53, false}});
    // When one more step in would reach kHighestZoom, 20482 goes off and 20483 on. When one step
    // out would reach kLowestFitZoom, the reverse happens. Otherwise both keep their state.
    const double zoom = paper->zoomfactor();
    if (zoom * kZoomStep >= kHighestZoom)
        m_window->setActionStateChanged({{20482, false}, {20483, true}});
    else if (zoom / kZoomStep <= kLowestFitZoom)
        m_window->setActionStateChanged({{20482, true}, {20483, false}});
}

// Copies each segment's prompt indexes from the print scene's paper back to the design paper.
void DataSourceRecords::variableIndexChanged()
{
    PaperItem *paper = m_window->currentPaper();
    if (!GraphicsScene::currentScene()) {
        LOG_ERROR("NULL == g_scene");
        return;
    }
    PaperItem *printed = PrintScene::getInstance()->getPaperItem();
    // A missing paper gives an empty list, so when both papers are missing the sizes match at 0
    // and nothing is copied.
    const QList<QGraphicsItem *> designItems = paper ? paper->getAllChildItems() : QList<QGraphicsItem *>();
    const QList<QGraphicsItem *> printItems =
        printed ? printed->getAllChildItems() : QList<QGraphicsItem *>();
    // Items are paired by position, so the two papers must have the same number of child items or
    // nothing is copied.
    if (designItems.size() != printItems.size()) {
        LOG_TRACE("itemlist1.size() != itemlist2.size()");
        return;
    }
    bool updated = false;
    for (int i = 0; i < designItems.size(); ++i) {
        QGraphicsObject *design = designItems.at(i)->toGraphicsObject();
        QGraphicsObject *print = printItems.at(i)->toGraphicsObject();
        // Pairs are skipped when the design item is not a segment, the print item is not a
        // graphics object, or the item types differ.
        if (!isSegmentItem(design) || !print ||
            design->property("itemtype").toInt() != print->property("itemtype").toInt())
            continue;
        // Prompt names and data-source lists must match exactly, so that an index refers to the
        // same prompt on both sides.
        if (design->property("promptnamelist") != print->property("promptnamelist") ||
            design->property("datasourcelist") != print->property("datasourcelist"))
            continue;
        design->setProperty("promptindexlist", print->property("promptindexlist"));
        updated = true;
    }
    // Action 4 is switched on only when at least one index was copied.
    if (updated)
        m_window->setActionStateChanged({{4, true}});
}

void DataSourceRecords::copyShareExcel(const QString &keyword)
{
    // An empty keyword is rejected before any request is made.
    if (keyword.isEmpty()) {
        LOG_ERROR("keyword.isEmpty().");
        return;
    }
    const CloudRequestFrame frame(CLOUD_CALLER);
    // When the frame is not ready, nothing is sent and no callback follows.
    if (!frame.isReady())
        return;
    // The keyword is percent-encoded and sent as a UTF-8 POST body. The result is not handled
    // here: it is passed on through the window's signal.
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getShareCopyexcel,
               "keyword=" + percentEncode(keyword).toUtf8(), this,
               [this](const char *url, int code, const char *data) {
                   emit m_window->copyShareExcelCallbackSignal(url, code, data);
               });
}

void DataSourceRecords::copyShareExcelReply(int code, const char *data)
{
    // An unreadable reply, or one without a code, is dropped without a message.
    const CloudReply reply = CloudReply::read(CLOUD_CALLER, code, data, CloudReply::NullBodyUnreadable);
    if (reply.isUnreadable())
        return;
    if (!reply.hasCode())
        return;
    const int replyCode = reply.code;
    if (replyCode == 5002) {
        emit m_window->loginSignal();
        return;
    }
    // Any code other than 100 or 5002 is logged and shown with the number appended. For example,
    // 3001 shows "Abnormal error.3001".
    if (replyCode != 100) {
        LOG_ERROR("code = %d", replyCode);
        showMessage(QCoreApplication::translate("MainWidget", "Abnormal error.") + QString::number(replyCode),
                    kWarningConfirm);
        return;
    }
    const QJsonObject db = reply.data().toObject().value(QStringLiteral("db")).toObject();
    PaperItem *paper = m_window->currentPaper();
    if (db.isEmpty() || !paper)
        return;
    // Either a nonzero save-path option or no network makes the label save locally, using the
    // paper's cloudId and fatherId, and the cloud fields are then left unchanged.
    const bool localSave = IOManager::instance()->readOptionConfig().savepath != 0 ||
                           !NetworkServer::getInstance()->networkState();
    if (localSave) {
        m_window->saveAsLocalFile(nullptr, paperText(paper, "cloudId"), paperText(paper, "fatherId"));
        return;
    }
    paper->setProperty("shareDb", QString());
    paper->setDatabaseCloudUrl(db.value(QStringLiteral("ossFileUrl")).toString());
    // The id is read as an integer, so a missing or non-numeric id is stored as "0".
    paper->setDatabaseCloudId(QString::number(db.value(QStringLiteral("id")).toInt()));
    paper->setDatabaseCloudHash(db.value(QStringLiteral("hashValue")).toString());
    // After the cloud fields are updated, the save dialog opens as a cloud document named after
    // the current tab.
    SaveOpenParam param;
    param.showFileType = FileType::CloudDocument;
    param.fileName = m_window->currentTabTitle();
    m_window->showSaveOpenDialog(QVariant::fromValue(param));
}
