/*
 * A frameless modal dialog for saving to or opening from cloud storage. It has a two-row list on
 * the left (My Document, Local File) and a stack holding either the web page view or the offline
 * page. The constructor picks the page by network state. Once loaded, the page asks for settings
 * and receives the SaveOpenParam stored by setOpenSaveData(). Its save, open and upload requests
 * become signals, carrying FileItemData built from its JSON. Picking the local row closes the
 * dialog and emits the local save or open signal chosen by the parameters. Replies from the
 * OpenSaveRequestProc singleton reach the page while it exists.
 */
#include "SaveOpenCloudDocumentDialog.h"

#include "BuriedPoint.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "LeftTabItem.h"
#include "Log.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "OpenSaveRequestProc.h"
#include "PageAddress.h"
#include "QCefPageArguments.h"
#include "TitleWidget.h"
#include "openSaveView.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kListStyle[] =
    "QListWidget{border-style:none; color:#424C55;font-size: 14px;font-weight: 400;line-height: 20px;"
    "background:#F0F2F4;}QListWidget::Item{height: 40px;border-radius:20px; }QListWidget::Item:hover{"
    "background:#00599C; border-radius:20px;}QListWidget::item:selected{background:#00599C;border-radius:20px;}";

// There is one list row per icon, in row order, and retranslateUi() supplies texts in the same
// order.
const char *const kRowIcons[] = {":/pcicon/saveopenclouddocument/mydocument.png",
                                 ":/pcicon/saveopenclouddocument/localfile.png"};

// Ids and folders are whole numbers that may outgrow an int.
QString decimalText(const QJsonValue &value)
{
    // The value is read as a double and truncated to 64 bits, so 1234567890123 gives
    // "1234567890123" and a missing value gives "0".
    return QString::number(static_cast<qint64>(value.toDouble()));
}

QString localTimeText(const QJsonValue &milliseconds)
{
    // A missing time gives the epoch, shown in local time.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds.toDouble()))
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// What both kinds of entry carry; the name and the address under their keys.
FileItemData commonEntry(const QJsonObject &object, const QString &nameKey, const QString &urlKey)
{
    FileItemData item;
    item.id = decimalText(object.value(QStringLiteral("id")));
    item.type = object.value(QStringLiteral("type")).toInt();
    item.name = object.value(nameKey).toString();
    item.fileUrl = object.value(urlKey).toString();
    item.time = localTimeText(object.value(QStringLiteral("addTime")));
    // reservedNumber is always zeroed for both kinds of entry.
    item.reservedNumber = 0;
    return item;
}

void readDataSource(const QJsonObject &source, FileItemData &item)
{
    item.linkedId = decimalText(source.value(QStringLiteral("id")));
    item.dbUrl = source.value(QStringLiteral("ossFileUrl")).toString();
    item.dbName = source.value(QStringLiteral("fileName")).toString();
    item.dbExt = source.value(QStringLiteral("ext")).toString();
    item.dbHashValue = source.value(QStringLiteral("hashValue")).toString();
}

// The page's object, whether it came as a JSON object or as a map.
QJsonObject objectOf(const QVariant &data)
{
    if (data.userType() == QMetaType::QJsonObject)
        return data.toJsonObject();
    // Any other variant is read as a map, so a non-map value gives an empty object.
    return QJsonObject::fromVariantMap(data.toMap());
}

} // namespace

SaveOpenCloudDocumentDialog::SaveOpenCloudDocumentDialog(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // The offline page shows until loadPage() or showOfflinePage() makes the choice below.
    m_stack->setCurrentIndex(OfflinePage);
    connectTitleBar(m_title);
    for (const char *icon : kRowIcons)
        addRow(QString::fromLatin1(icon));
    // Row 0 is current before the connection, so construction emits nothing.
    m_list->setCurrentRow(CloudRow);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSpacing(2);
    connect(m_list, &QListWidget::currentRowChanged, this, &SaveOpenCloudDocumentDialog::currentRowChangedSlot);
    m_list->setStyleSheet(QLatin1String(kListStyle));
    retranslateUi();
    if (NetworkServer::getInstance()->networkState())
        loadPage();
    else
        showOfflinePage();
    // Connected after the page choice, so replies that arrive before this point are not seen.
    connectRequests();
}

void SaveOpenCloudDocumentDialog::setupUi()
{
    setObjectName(QStringLiteral("SaveOpenCloudDocumentDialog"));
    resize(1042, 642);
    const Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
    m_title = frame.titleWidget;
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_title->setFixedSize(1040, 48);
    auto *content = new QWidget(frame.backGroundWidget);
    content->setObjectName(QStringLiteral("contentWidget"));
    auto *row = new QHBoxLayout(content);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto *left = new QWidget(content);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setFixedSize(200, 592);
    auto *column = new QVBoxLayout(left);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(0);
    column->setContentsMargins(16, 8, 24, 22);
    m_list = new QListWidget(left);
    m_list->setObjectName(QStringLiteral("listWidget"));
    column->addWidget(m_list);
    row->addWidget(left);
    m_stack = new QStackedWidget(content);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    auto *cloudPage = new QWidget(m_stack);
    cloudPage->setObjectName(QStringLiteral("page_cloudView"));
    m_pageLayout = new QHBoxLayout(cloudPage);
    m_pageLayout->setObjectName(QStringLiteral("openSaveLayout"));
    m_pageLayout->setSpacing(0);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(cloudPage);
    m_offline = new OfflineWidget(m_stack);
    m_offline->setObjectName(QStringLiteral("page_offline"));
    m_stack->addWidget(m_offline);
    row->addWidget(m_stack);
    frame.backgroundLayout->addWidget(content);
}

void SaveOpenCloudDocumentDialog::addRow(const QString &icon)
{
    auto *rowWidget = new LeftTabItem(this);
    rowWidget->setIcon(icon);
    auto *item = new QListWidgetItem(m_list);
    item->setSizeHint(QSize(156, 40));
    m_list->addItem(item);
    m_list->setItemWidget(item, rowWidget);
    // m_rows keeps the row widgets in row order for retranslateUi().
    m_rows.append(rowWidget);
}

void SaveOpenCloudDocumentDialog::retranslateUi()
{
    setWindowTitle(tr("SaveOpenCloudDocumentDialog"));
    const QString texts[] = {tr("My Document"), tr("Local File")};
    // texts holds two entries, so this relies on m_rows having at most two rows, one per kRowIcons
    // entry.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setText(texts[i]);
}

void SaveOpenCloudDocumentDialog::connectRequests()
{
    OpenSaveRequestProc *hub = &OpenSaveRequestProc::getInstance();
    connect(hub, &OpenSaveRequestProc::myCloudResponseDataSignal, this,
            &SaveOpenCloudDocumentDialog::myCloudResponseDataSlot);
    connect(hub, &OpenSaveRequestProc::openSharedFolderListSignal, this,
            &SaveOpenCloudDocumentDialog::openSharedFolderListSlot);
    connect(hub, &OpenSaveRequestProc::createNewFolderShareSignal, this,
            &SaveOpenCloudDocumentDialog::createNewFolderShareSlot);
    connect(hub, &OpenSaveRequestProc::reloadMySharedSignal, this, &SaveOpenCloudDocumentDialog::reloadMySharedSlot);
    connect(hub, &OpenSaveRequestProc::updateMyCloudDataSignal, this,
            &SaveOpenCloudDocumentDialog::updateMyCloudDataSlot);
}

void SaveOpenCloudDocumentDialog::loadPage()
{
    // The view is created only once; later calls just switch the stack back to it.
    if (!m_view) {
        m_view = new openSaveView(getOpenSaveViewUrl(), this);
        m_pageLayout->addWidget(m_view);
        connect(m_view, &openSaveView::getDataStatusSignal, this, &SaveOpenCloudDocumentDialog::getDataStatusSlot);
        connect(m_view, &openSaveView::loginSignal, this, &SaveOpenCloudDocumentDialog::loginClickedSlot);
        connect(m_view, &openSaveView::saveFileSignal, this, &SaveOpenCloudDocumentDialog::saveFileSlot);
        connect(m_view, &openSaveView::openUploadShareFilesSignal, this,
                &SaveOpenCloudDocumentDialog::openUploadShareFilesSlot);
        // Cancel hides the dialog rather than closing it, so the view and its state remain.
        connect(m_view, &openSaveView::cancelSignal, this, &QWidget::hide);
        // A page that does not load leaves the user the offline page, not a
        // blank area; it comes back with the next network report.
        connect(m_view, &BaseCefView::loadResultSignal, this, [this](bool ok) {
            if (!ok)
                showOfflinePage();
        });
    }
    m_stack->setCurrentIndex(PagePage);
}

void SaveOpenCloudDocumentDialog::showOfflinePage()
{
    m_stack->setCurrentIndex(OfflinePage);
    LOG_ERROR("SaveOpenCloudDocumentDialog::showOfflinePage");
}

void SaveOpenCloudDocumentDialog::networkStateChanged(bool online)
{
    if (online)
        loadPage();
    else
        showOfflinePage();
}

QString SaveOpenCloudDocumentDialog::getOpenSaveViewUrl() const
{
    const QString url = PageAddress::configured(&IPrefStoreService::getPageurlOpensave);
    // An empty address is logged and still returned, and the view is built with it.
    if (url.isEmpty()) {
        LOG_ERROR("url.isEmpty()");
        return url;
    }
    return PageAddress::withCommonQuery(url);
}

void SaveOpenCloudDocumentDialog::loginSucceed()
{
    // Login and logout both call setTokenCode on the view when the view exists.
    sendSession();
}

void SaveOpenCloudDocumentDialog::logoutSucceed()
{
    sendSession();
}

void SaveOpenCloudDocumentDialog::sendSession()
{
    if (m_view)
        m_view->setTokenCode("openSaveView");
}

void SaveOpenCloudDocumentDialog::setOpenSaveData(const QVariant &param)
{
    // openSaveType 0 sets the title to Save and 1 to Open; any other value keeps the current
    // title.
    m_param = SaveOpenParam::fromVariant(param);
    if (m_param.openSaveType == 0)
        m_title->setTitleText(tr("Save"));
    else if (m_param.openSaveType == 1)
        m_title->setTitleText(tr("Open"));
    // If the page has already asked, it gets the new settings now; otherwise getDataStatusSlot()
    // sends them when it asks.
    if (m_pageAsked)
        sendSettings();
    // Selecting the cloud row when it is already current emits nothing, so reopening starts on the
    // page without side effects.
    m_list->setCurrentRow(CloudRow);
}

void SaveOpenCloudDocumentDialog::sendSettings()
{
    if (m_view)
        m_view->setDataStatus(m_param.toJson());
}

void SaveOpenCloudDocumentDialog::getDataStatusSlot()
{
    m_pageAsked = true;
    sendSettings();
}

void SaveOpenCloudDocumentDialog::currentRowChangedSlot(int row)
{
    // Only the local row acts, since the cloud row is the page itself.
    if (row == CloudRow)
        return;
    // The dialog closes before any signal is emitted. Save mode emits saveLocalFileSignal. Open
    // mode with share upload 1 emits the shared upload signal. With 0, it emits the image URL for
    // image case 1 of cloud images and a local open otherwise; other combinations emit nothing.
    close();
    if (m_param.openSaveType == 0) {
        emit saveLocalFileSignal();
    } else if (m_param.openSaveType == 1 && m_param.shareUploadType == 1) {
        emit uploadLocalFileToSharedSignal(m_param.showFileType);
    } else if (m_param.openSaveType == 1 && m_param.shareUploadType == 0) {
        if (m_param.showFileType == FileType::CloudImageFile && m_param.imageCase == 1)
            emit cloudImgeChangeLocal({{QStringLiteral("imgurl"), m_param.imgurl}});
        else
            emit openLocalFileSignal(m_param.showFileType);
    }
}

void SaveOpenCloudDocumentDialog::saveFileSlot(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    const QString fatherId = map.value(QStringLiteral("fatherId")).toString();
    // A name that is blank after trimming keeps the dialog open and emits nothing; fatherId may be
    // empty.
    const QString fileName = map.value(QStringLiteral("fileName")).toString().trimmed();
    if (fileName.isEmpty())
        return;
    emit saveCloudFileSignal(fatherId, fileName);
    hide();
}

bool SaveOpenCloudDocumentDialog::readOpenedEntry(const QJsonObject &object, FileItemData &item) const
{
    // Documents and databases open only when shareUploadType is 0, images and backgrounds open
    // either way, and other types open nothing.
    switch (m_param.showFileType) {
    case FileType::CloudDocument:
        if (m_param.shareUploadType != 0)
            return false;
        item = readDocumentEntry(object);
        return true;
    case FileType::CloudDatabase:
        if (m_param.shareUploadType != 0)
            return false;
        item = readPlainEntry(object);
        return true;
    case FileType::CloudImageFile:
    case FileType::CloudBackground:
        item = readPlainEntry(object);
        return true;
    default:
        return false;
    }
}

void SaveOpenCloudDocumentDialog::openFileSlot(const QVariant &data)
{
    // Only open mode acts; save mode ignores the call without hiding.
    if (m_param.openSaveType != 1)
        return;
    // The dialog hides before reading, so even an unreadable entry closes it.
    hide();
    FileItemData item;
    if (readOpenedEntry(objectOf(data), item))
        emit openCloudFileSignal(QVariant::fromValue(item));
}

void SaveOpenCloudDocumentDialog::openUploadShareFilesSlot(const QVariant &data)
{
    const QString text = data.toString();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Invalid JSON is logged with an excerpt and gives an empty array, so an empty list is still
    // emitted.
    if (document.isNull())
        qDebug().noquote() << "===> please check the string " << QCefPageArguments::excerpt(text);
    QList<FileItemData> files;
    const bool documents = m_param.showFileType == FileType::CloudDocument;
    // Only documents and databases are read; other types emit an empty list.
    if (documents || m_param.showFileType == FileType::CloudDatabase) {
        for (const QJsonValue &entry : document.array())
            files.append(documents ? readDocumentEntry(entry.toObject()) : readPlainEntry(entry.toObject()));
    }
    emit multiOpenFileSignal(files);
    hide();
}

FileItemData SaveOpenCloudDocumentDialog::readDocumentEntry(const QJsonObject &object)
{
    FileItemData item = commonEntry(object, QStringLiteral("name"), QStringLiteral("file"));
    item.imageUrl = object.value(QStringLiteral("img")).toString();
    // For example, width 50 and height 30 give "50*30".
    item.size = QStringLiteral("%1*%2")
                    .arg(object.value(QStringLiteral("width")).toInt())
                    .arg(object.value(QStringLiteral("height")).toInt());
    item.fatherId = decimalText(object.value(QStringLiteral("folderId")));
    item.authority = object.value(QStringLiteral("authority")).toInt();
    item.keywords = object.value(QStringLiteral("keywords")).toString();
    item.projectId = object.value(QStringLiteral("projectId")).toInt();
    item.shareType = object.value(QStringLiteral("shareType")).toInt();
    item.kind = FileType::CloudDocument;
    const QJsonValue dbFile = object.value(QStringLiteral("dbFile"));
    // A dbFile object wins. Otherwise labelCloudDbFile is read only for entries that have keywords
    // and a nonzero shareDb.
    if (dbFile.isObject())
        readDataSource(dbFile.toObject(), item);
    else if (!item.keywords.isEmpty() && object.value(QStringLiteral("shareDb")).toInt() != 0)
        readDataSource(object.value(QStringLiteral("labelCloudDbFile")).toObject(), item);
    return item;
}

FileItemData SaveOpenCloudDocumentDialog::readPlainEntry(const QJsonObject &object) const
{
    FileItemData item = commonEntry(object, QStringLiteral("fileName"), QStringLiteral("ossFileUrl"));
    item.extension = object.value(QStringLiteral("ext")).toString();
    item.hashValue = object.value(QStringLiteral("hashValue")).toString();
    // The kind, image case, project and share fields come from the dialog's parameters, not from
    // the entry.
    item.kind = m_param.showFileType;
    item.imageCase = m_param.imageCase;
    item.projectId = m_param.projectId;
    item.shareType = m_param.shareType;
    return item;
}

void SaveOpenCloudDocumentDialog::myCloudResponseDataSlot(int kind, const QVariant &data)
{
    // Kind 9 carries an opened entry and kinds 1 to 4 go to the page; any other kind is dropped.
    if (kind == 9) {
        openFileSlot(data);
        return;
    }
    if (!m_view || kind < 1 || kind > 4)
        return;
    m_view->myCloudResponseData(kind, data);
    // Kinds 2 to 4 also ask the label manager to update.
    if (kind >= 2)
        emit OpenSaveRequestProc::getInstance().updateLabelManagerSignal();
}

void SaveOpenCloudDocumentDialog::openSharedFolderListSlot(const QVariant &data)
{
    if (m_view)
        m_view->setMySharedList(data.toString());
}

void SaveOpenCloudDocumentDialog::createNewFolderShareSlot(const QVariant &data)
{
    if (m_view)
        m_view->setMyshareCreateFolderData(data.toString());
}

void SaveOpenCloudDocumentDialog::reloadMySharedSlot()
{
    // Each of these reply slots does nothing until the view exists.
    if (m_view)
        m_view->reload();
}

void SaveOpenCloudDocumentDialog::updateMyCloudDataSlot()
{
    if (m_view)
        m_view->setMyCloudDataUpdate();
}

void SaveOpenCloudDocumentDialog::loginClickedSlot()
{
    // A report event goes out before the click is passed on.
    BuriedPoint::reportEvent({7, QStringLiteral("3.0.3"), QString()});
    emit loginClickedSignal();
}

void SaveOpenCloudDocumentDialog::changeEvent(QEvent *event)
{
    // The row texts and title are rebuilt on a language change before the base class handles the
    // event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}
