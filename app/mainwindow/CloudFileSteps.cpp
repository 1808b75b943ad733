/*
 * Fetches, compares and places the main window's cloud files. getFileDetail asks the server about
 * a file and passes the reply, with a guarded pointer to the scene that asked, to
 * getFileDetailResult. That method keeps a local copy whose MD5 matches the server's hash or
 * otherwise requests a download. downloadCloudFile picks, by file kind, a step that puts a file
 * into the database dialog, the print preview, the current label, image items or the new-file
 * dialog. openCloudFile picks likewise among the document, data file and image openers, while
 * openTemplate and templateFailed keep the window's open-document records in step with document
 * downloads.
 */
#include "CloudFileSteps.h"

#include "CloudRequestFrame.h"
#include "DataBaseManagement.h"
#include "DataEncryptProc.h"
#include "DatabaseManager.h"
#include "FileChooser.h"
#include "FileItemData.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "LabelTabs.h"
#include "Log.h"
#include "MainWidget.h"
#include "MessageWidget.h"
#include "NetworkServer.h"
#include "NewFileBuild.h"
#include "PaperItem.h"
#include "PaperText.h"
#include "PathHelpers.h"
#include "PrintScene.h"
#include "UrlCoding.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGraphicsObject>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// Item type of image items, compared with the "itemtype" property, and the cursor handed with it
// to armItemCreation.
constexpr int kImageItemType = 6;
constexpr int kImageCursor = 3;
// The imageCase of a background meant for the label itself rather than for the new-file dialog.
constexpr int kBackgroundOnLabel = 1;
// Message kind passed to showMessage for a plain warning.
constexpr int kWarning = 0;

// File filter of the local picture chooser in cloudImageChangeLocal.
const char *const kImageFilter = "PNGFiles(*.bmp *.gif *.pcx *.tga *.jpg *.tif *.png *.wmf);";

// The image items of a list, as objects.
QList<QGraphicsObject *> imageItems(const QList<QGraphicsItem *> &items)
{
    // Items that are null or not graphics objects are skipped, so callers can pass any child or
    // selection list.
    QList<QGraphicsObject *> images;
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
        if (object && object->property("itemtype").toInt() == kImageItemType)
            images.append(object);
    }
    return images;
}

} // namespace

CloudFileSteps::CloudFileSteps(MainWidget *window) : QObject(window), m_window(window) {}

QString CloudFileSteps::localCopyPath(const DownLoadFileInfo &info)
{
    // The file name comes from NetworkServer::cloudFileSavePath under the user's Documents folder;
    // an empty result means the name was refused.
    return NetworkServer::cloudFileSavePath(info, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

int CloudFileSteps::getFileDetail(const QString &id, int fileType)
{
    if (id.isEmpty()) {
        LOG_ERROR("id.isEmpty()");
        return -1;
    }
    if (!CloudRequestFrame::hasSession()) {
        LOG_TRACE("offline");
        return 1;
    }
    // A frame that is not ready sends nothing, and the call gives -1.
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity);
    if (!frame.isReady())
        return -1;
    const QByteArray body = "id=" + formValue(id) + "&fileType=" + formValue(fileType);
    // The scene is held as a QPointer in the reply, so a reply that comes after its tab closed
    // finds a null scene rather than another label.
    QPointer<GraphicsScene> scene = GraphicsScene::currentScene();
    if (PaperItem *paper = paperOf(scene))
        paper->setProperty("detailUrl", frame.address(&IPrefStoreService::getCloudfolderSelect));
    const int sent = frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderSelect, body, this,
                                [this, scene](const char *, int httpCode, const char *data) {
                                    getFileDetailResult(scene, httpCode, data);
                                });
    // Any non-zero send result is reported as -1.
    return sent == 0 ? 0 : -1;
}

void CloudFileSteps::getFileDetailResult(QPointer<GraphicsScene> scene, int httpCode, const char *data)
{
    LOG_TRACE("code = %d", httpCode);
    // A null body counts as unreadable, and such a reply is dropped.
    const CloudReply parsed = CloudReply::read(CLOUD_CALLER, httpCode, data, CloudReply::NullBodyUnreadable);
    if (parsed.isUnreadable())
        return;
    const QJsonObject &reply = parsed.object;
    const int code = reply.value(QStringLiteral("code")).toInt();
    // Code 5002 makes the window emit outSignal then inSignal, the same pair that
    // CloudSaveSteps::signInAgain sends.
    if (code == 5002) {
        emit m_window->outSignal();
        emit m_window->inSignal();
        return;
    }
    // Any code other than 100 is logged and dropped.
    if (code != 100) {
        LOG_ERROR("%s", "");
        return;
    }
    PaperItem *paper = paperOf(scene);
    const QJsonValue value = reply.value(QStringLiteral("data"));
    // A null data value means the file is gone from the cloud.
    if (value.isNull()) {
        LOG_TRACE("the cloud file no longer exists: %s", qUtf8Printable(paperText(paper, "cloudId")));
        // Only the label that asked loses its data source.
        if (paper && !paperText(paper, "cloudId").isEmpty()) {
            DatabaseManager::instance()->removeParser(scene->getDataFileKey());
            paper->setProperty("databasefile", QString());
        }
        return;
    }
    if (!value.isObject()) {
        LOG_ERROR("%s", "");
        return;
    }
    const QJsonObject entry = value.toObject();
    FileItemData item;
    // JSON numbers are doubles, so ids and times are read as double and cast. An id 12345 becomes
    // "12345" with no decimal point, and updateTime, in milliseconds since the epoch, is shown as
    // "yyyy-MM-dd hh:mm:ss".
    item.id = QString::number(static_cast<qint64>(entry.value(QStringLiteral("id")).toDouble()));
    item.name = entry.value(QStringLiteral("fileName")).toString();
    item.extension = entry.value(QStringLiteral("ext")).toString();
    item.fileUrl = entry.value(QStringLiteral("ossFileUrl")).toString();
    item.hashValue = entry.value(QStringLiteral("hashValue")).toString();
    item.type = entry.value(QStringLiteral("type")).toInt();
    item.time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(entry.value(QStringLiteral("updateTime")).toDouble()))
                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    item.linkedId = paperText(paper, "cloudId");
    item.kind = FileType::kindOfExtension(item.extension);
    DownLoadFileInfo info = downloadInfoOf(item);
    const QString path = localCopyPath(info);
    if (path.isEmpty()) {
        LOG_ERROR("Refused file name of download: %s", qUtf8Printable(item.fileUrl));
        return;
    }
    // An empty local hash, from a missing file, is never taken as a match, even against an empty
    // server hash, so the file is requested instead.
    const QString localHash = QFileInfo(path).isFile() ? DataEncryptProc::instance()->fileMd5(path) : QString();
    if (!localHash.isEmpty() && localHash == item.hashValue) {
        // A current copy is placed as a data file whatever kind the server gave.
        info.kind = FileType::CloudDatabase;
        useCurrentCopy(path, info);
        return;
    }
    NetworkServer::getInstance()->getCloudFileRequest(QVariant::fromValue(item));
}

void CloudFileSteps::useCurrentCopy(const QString &path, DownLoadFileInfo info)
{
    // The path is registered with NetworkServer as a download and then placed through
    // downloadCloudFile.
    NetworkServer::getInstance()->addDownloadFileInfo(path, info);
    downloadCloudFile(path, QVariant::fromValue(info));
}

void CloudFileSteps::downloadCloudFile(const QString &path, const QVariant &value)
{
    const auto info = value.value<DownLoadFileInfo>();
    using Place = void (CloudFileSteps::*)(const QString &, const DownLoadFileInfo &);
    static const QMap<int, Place> places{{FileType::CloudDatabase, &CloudFileSteps::placeDataFile},
                                         {FileType::CloudImageFile, &CloudFileSteps::placeImage},
                                         {FileType::CloudBackground, &CloudFileSteps::placeBackground}};
    // A kind with no entry in the table is ignored.
    if (const Place place = places.value(info.kind, nullptr))
        (this->*place)(path, info);
}

void CloudFileSteps::placeDataFile(const QString &path, const DownLoadFileInfo &info)
{
    DataBaseManagement *dialog = m_window->databaseDialog();
    // A visible database dialog takes the file, and nothing else is updated.
    if (!path.isEmpty() && dialog && dialog->isVisible()) {
        dialog->loadDownloadedDatabase(path);
        return;
    }
    PrintScene *preview = PrintScene::getInstance();
    // The print preview reloads its data when its label uses this cloud file, whether or not the
    // current label also does.
    if (preview && preview->getPaperItem() && preview->getPaperItem()->databaseCloudId() == info.id)
        DatabaseManager::instance()->loadDbFileFromDdlSlot(preview->getDataFileKey(), path, 0, 1, QStringLiteral(","));
    GraphicsScene *current = GraphicsScene::currentScene();
    if (!current) {
        LOG_ERROR("NULL == g_scene. FileType::CloudDatabase = %d", FileType::CloudDatabase);
        return;
    }
    PaperItem *paper = current->getPaperItem();
    // The current label reloads only when its database cloud id is this file's; its stored file
    // path is rewritten only when it differs.
    if (!paper || paper->databaseCloudId() != info.id)
        return;
    if (paper->databaseFile() != path)
        paper->setDatabaseFile(path);
    DatabaseManager::instance()->loadDbFileFromDdlSlot(current->getDataFileKey(), path, 0, 1, QStringLiteral(","));
}

void CloudFileSteps::placeImage(const QString &path, const DownLoadFileInfo &info)
{
    if (path.isEmpty())
        return;
    GraphicsScene *current = GraphicsScene::currentScene();
    if (!current) {
        LOG_ERROR("NULL == g_scene. FileType::CloudImageFile = %d", FileType::CloudImageFile);
        return;
    }
    // imageCase 0 makes the path the default image path and arms the window to create an image
    // item; any other case updates existing items.
    if (info.imageCase == 0) {
        // The user's next click on the label places the downloaded picture.
        IOManager::instance()->writeDefaultImagePath(path);
        m_window->armItemCreation(kImageItemType, kImageCursor);
        return;
    }
    PaperItem *paper = current->getPaperItem();
    if (!paper)
        return;
    // Every image item of the label whose imgurl is this download's url gets the file, not only
    // the selected ones.
    for (QGraphicsObject *image : imageItems(paper->childItems()))
        if (image->property("imgurl").toString() == info.url)
            image->setProperty("image", path);
}

void CloudFileSteps::placeBackground(const QString &path, const DownLoadFileInfo &info)
{
    NewFileBuild *build = m_window->newFileBuild();
    // A background not meant for the label goes to a visible new-file dialog; with no such dialog
    // it falls through to the label.
    if (info.imageCase != kBackgroundOnLabel && build && build->isVisible()) {
        build->loadBackgroundImage(path, info.url);
        return;
    }
    // The label's own picture, asked for when its document opened.
    PaperItem *paper = m_window->currentPaper();
    if (!paper) {
        LOG_ERROR("NULL == g_scene. FileType::CloudDatabase = %d", FileType::CloudBackground);
        return;
    }
    // A label that meanwhile asks for another picture keeps it.
    if (path.isEmpty() || paper->bgUrl() != info.url)
        return;
    // Both the stored background path and the loaded picture are set.
    paper->setbackground(path);
    paper->setBackgroundImage(GraphicsScene::loadBackgroundPicture(path));
}

void CloudFileSteps::openCloudFile(const QVariant &data)
{
    using Open = void (CloudFileSteps::*)(const QVariant &);
    // Backgrounds are not opened here but downloaded at once; any other kind is ignored.
    static const QMap<int, Open> opens{{FileType::CloudDocument, &CloudFileSteps::openDocument},
                                       {FileType::CloudDatabase, &CloudFileSteps::openDataFile},
                                       {FileType::CloudImageFile, &CloudFileSteps::openImage}};
    const FileItemData item = FileItemData::fromVariant(data);
    if (const Open open = opens.value(item.kind, nullptr))
        (this->*open)(data);
    else if (item.kind == FileType::CloudBackground)
        NetworkServer::getInstance()->getCloudFileRequest(data);
}

void CloudFileSteps::openDocument(const QVariant &data)
{
    const FileItemData item = FileItemData::fromVariant(data);
    // A document that is already open is raised by its url instead of being downloaded twice.
    if (m_window->isDocumentOpen(item.id)) {
        emit m_window->openFileIndexSignal(item.fileUrl);
        return;
    }
    auto *info = new OpenDocumentInfo;
    info->url = item.fileUrl;
    info->name = item.name;
    info->cloudId = item.id;
    info->docType = NetworkServer::OwnDocument;
    // The record is added before the request, so a second open during the download raises it
    // instead. templateFailed removes it if the download fails.
    m_window->addOpenDocument(item.id, info);
    NetworkServer::getInstance()->getMyTemplateRequest(QVariantMap{
        {QStringLiteral("file"), item.fileUrl},
        {QStringLiteral("id"), item.id},
        {QStringLiteral("docType"), int(NetworkServer::OwnDocument)},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("filefolderid"), QString()},
        {QStringLiteral("filefoldername"), QString()},
        {QStringLiteral("dbId"), item.linkedId},
        {QStringLiteral("templateBackground"), QString()},
        {QStringLiteral("fileType"), int(NetworkServer::OwnDocument)},
    });
}

void CloudFileSteps::openDataFile(const QVariant &data)
{
    FileItemData item = FileItemData::fromVariant(data);
    PaperItem *paper = m_window->currentPaper();
    // A label counts as a project when its projectId is above 0.
    const bool project = paper && paper->property("projectId").toInt() > 0;
    // A project's data file is kept under the document it serves.
    if (project)
        item.id = item.linkedId;
    DownLoadFileInfo info = downloadInfoOf(item);
    const QString path = localCopyPath(info);
    if (path.isEmpty()) {
        LOG_ERROR("Refused file name of download: %s", qUtf8Printable(item.fileUrl));
        return;
    }
    // A missing local copy is downloaded under the id chosen above.
    if (!QFileInfo(path).isFile()) {
        NetworkServer::getInstance()->getCloudFileRequest(QVariant::fromValue(item));
        return;
    }
    // A project's existing copy is used as it is; any other copy is first checked against the
    // server's hash through getFileDetail.
    if (project) {
        info.kind = FileType::CloudDatabase;
        useCurrentCopy(path, info);
    } else {
        getFileDetail(item.id, FileType::CloudDatabase);
    }
}

void CloudFileSteps::openImage(const QVariant &data)
{
    const FileItemData item = FileItemData::fromVariant(data);
    const QString path = localCopyPath(downloadInfoOf(item));
    if (path.isEmpty()) {
        LOG_ERROR("Refused file name of download: %s", qUtf8Printable(item.fileUrl));
        return;
    }
    GraphicsScene *scene = GraphicsScene::currentScene();
    // With a non-zero imageCase, the selected unlocked image items take the url and the expected
    // local path before the download. The request is sent in every case, even when the file is
    // already there.
    if (item.imageCase != 0 && scene) {
        for (QGraphicsObject *image : imageItems(scene->getSelectedUnlockedItems())) {
            image->setProperty("imgurl", item.fileUrl);
            image->setProperty("image", path);
        }
    }
    NetworkServer::getInstance()->getCloudFileRequest(data);
}

void CloudFileSteps::cloudImageChangeLocal(const QVariantMap &map)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    IOManager *io = IOManager::instance();
    // The chooser opens at the last used image folder, and the chosen file becomes the new
    // default; a cancelled choice changes nothing.
    const QString file = FileChooser::getOpenFileName(m_window, tr("Open"), io->defaultImagePath(),
                                                      QLatin1String(kImageFilter));
    if (file.isEmpty())
        return;
    io->writeDefaultImagePath(file);
    const QString url = map.value(QStringLiteral("imgurl")).toString();
    // Only selected unlocked images that show this cloud url are switched; clearing imgurl and
    // imgpath cuts their tie to the cloud file.
    for (QGraphicsObject *image : imageItems(scene->getSelectedUnlockedItems())) {
        if (image->property("imgurl").toString() != url)
            continue;
        image->setProperty("imgurl", QString());
        image->setProperty("imgpath", QString());
        image->setProperty("image", file);
    }
}

void CloudFileSteps::openTemplate(const QString &first, const QString &second)
{
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    // first is made canonical and added to the tab paths. second is the key of the open-document
    // record whose folder, stored path and image path the label takes.
    m_window->m_tabs->appendPath(canonicalPath(first));
    if (OpenDocumentInfo *info = m_window->getOpenDocumentInfo(second)) {
        paper->setProperty("fatherId", info->fatherId);
        // The record's url is where the document came from: its stored path.
        paper->setProperty("ddlPath", info->url);
        paper->setProperty("imgPath", info->imgPath);
    }
}

void CloudFileSteps::templateFailed(const QString &url, const QString &id)
{
    // The next open of the document tries again instead of only raising a
    // tab that is not there. Only the record made for this download goes: a
    // fast print registers none, and another document may hold the id.
    const OpenDocumentInfo *record = id.isEmpty() ? nullptr : m_window->getOpenDocumentInfo(id);
    // The message shows only when a matching record was actually removed.
    if (record && record->url == url && m_window->removeDocumentInfo(id))
        MessageWidget::instance()->showMessage(tr("The cloud document could not be downloaded."), kWarning);
}
