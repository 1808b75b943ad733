/*
 * Builds the home page. A left column holds the New and Open buttons, the tab list and four bottom
 * buttons; the right side is a stack with the web page view at index 0 and an offline page at
 * index 1. The view is made lazily by makePage or view(), wired to slots of the same stem, and
 * navigated again by reloadWebView. PDF, picture and cloud-reply work go to three helper objects
 * that are handed the view pointer. Commands that open documents register an OpenDocumentInfo with
 * the main window before asking for the download, so a second request only brings the open tab
 * forward.
 */
#include "LabelManager.h"

#include "IPrefStoreService.h"
#include "FastPrintRequestProc.h"
#include "FeedbackDialog.h"
#include "HomeCloudReplies.h"
#include "HomeImagePrinting.h"
#include "HomePdfPrinting.h"
#include "IOManager.h"
#include "LabelManagerView.h"
#include "LeftTabButton.h"
#include "LeftTabHeader.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "MainWidget.h"
#include "ModelDialogExecProc.h"
#include "MyCloudRequestProc.h"
#include "MySharedRequestProc.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "OpenDocumentInfo.h"
#include "OpenUrlService.h"
#include "PathHelpers.h"
#include "PrinterManager.h"
#include "ProcessInfo.h"
#include "QCefPageArguments.h"
#include "QCefOriginPolicy.h"
#include "UserLoginDataProc.h"
#include "WebPagePolicy.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// A page's or a server's text as a log line takes it: its start only.
QByteArray logged(const QString &text)
{
    // Only an excerpt of the text reaches the log, never the whole of it.
    return QCefPageArguments::excerpt(text).toUtf8();
}

// Below this host height the tab list shrinks with the window.
constexpr int tallHost = 866;
constexpr int fullListHeight = 650;
// Example: a host 700 high gives the tab list a minimum height of 479 (700 minus 221) and a bottom
// margin of 48.
constexpr int hostChrome = 221;
constexpr int shortHostMargin = 48;
// These two tab indexes open the feedback dialog and the options instead of sending the page a
// tab.
constexpr int feedbackTab = 5;
constexpr int optionTab = 6;
constexpr int fastPrintAuthority = NetworkServer::FastPrintAuthority;

const QString kPictures = QStringLiteral(":/labelmanager/pcicon/labelmanager/");

// The two file buttons' looks: text colour, background rule, by hover.
struct FileButtonLook
{
    const char *text;
    const char *background;
};
// Row 0 is the normal look and row 1 the hovered look, as chosen by styleFileButton.
const FileButtonLook kNewButtonLooks[] = {
    {"#FFFFFF", "background-color: #00599C;"},
    {"#FFFFFF", "background-color: #67AAFF;"},
};
const FileButtonLook kOpenButtonLooks[] = {
    {"#67AAFF", "background-color: #FFFFFF; border: 1px solid #67AAFF;"},
    {"#67AAFF", "background-color: #F5F7F9; border: 1px solid #67AAFF;"},
};

// The four small buttons: object name, picture, tool tip, pointing hand.
struct BottomButton
{
    const char *name;
    const char *picture;
    const char *toolTip;
    bool pointing;
};
// The order here matches m_bottomButtons, and the object names make connectSlotsByName wire the
// on_<name>_clicked slots. Tool tips are only marked here and translated in retranslateUi under
// the LabelManager context.
const BottomButton kBottomButtons[] = {
    {"homePageButton", "homepage.png", QT_TRANSLATE_NOOP("LabelManager", "Home page"), true},
    {"videoHelpButton", "videohelp.png", QT_TRANSLATE_NOOP("LabelManager", "Course"), true},
    {"keySetButton", "keyset.png", QT_TRANSLATE_NOOP("LabelManager", "Shortcut key description"), true},
    {"questionButton", "question.png", QT_TRANSLATE_NOOP("LabelManager", "Help"), false},
};

// The pages the home, course and help buttons open below the configured
// official website; the first two in the user's language.
struct SiteAddress
{
    const char *path;
    bool perLanguage;
};
// Indexes 0, 1 and 2 are the home, course and help pages. The empty path resolves to the site
// address itself.
const SiteAddress kSiteAddresses[] = {{"", true}, {"help/video.html", true}, {"download.html", false}};

QString programFolder()
{
    return QString::fromStdString(platform::ProcessInfo::programDir());
}

QString templateFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("templatelabel"));
}

// Whether the path lies, canonically, inside the folder and names a regular file.
bool isFileInside(const QString &path, const QString &folder)
{
    // Both tests must pass: a folder, or a path that only escapes the folder after resolving, is
    // refused.
    return QFileInfo(path).isFile() && resolvesInsideFolder(path, folder);
}

// The configured address when it is one of our pages: a file under
// "templatelabel/", qrc: or an https origin the bridge is offered to.
QUrl ownPageAddress(const QString &link)
{
    // fromUserInput turns a plain file path into a file URL, so paths are caught by the local-file
    // branch.
    const QUrl url = QUrl::fromUserInput(link);
    if (url.scheme() == QLatin1String("qrc"))
        return url;
    if (url.isLocalFile())
        return isFileInside(url.toLocalFile(), templateFolder()) ? url : QUrl();
    if (url.scheme() == QLatin1String("https")) {
        // Without a policy every https address is refused; any other scheme, http included, gives
        // an empty URL.
        const auto policy = WebPagePolicy::current();
        return policy && policy->allowsPage(url) ? url : QUrl();
    }
    return QUrl();
}

QString configuredLink()
{
    const QString config = QDir(templateFolder()).filePath(QStringLiteral("config.ini"));
    // With no config.ini the link is empty, and pageUrl falls back to the bundled index.html.
    if (!QFileInfo(config).isFile())
        return QString();
    return QSettings(config, QSettings::IniFormat).value(QStringLiteral("CONFIG/urllink")).toString();
}

MainWidget *mainWindow()
{
    // This can be null; every caller checks it before use.
    return mainWidgetInstance;
}

QString decimal(const QJsonValue &value)
{
    // Going through a 64-bit integer keeps large ids out of the exponent notation a double would
    // print, so 12345678901 becomes "12345678901". A non-numeric value gives "0".
    return QString::number(value.toVariant().toLongLong());
}

// The data source of a cloud entry, from "dbFile", else a shared document's own.
QJsonObject dataSourceOf(const QJsonObject &entry)
{
    // An object under "dbFile" wins. Otherwise a shared entry with keywords uses
    // "labelCloudDbFile", and any other entry gets an empty object, which leaves the request's db
    // fields empty.
    if (entry.value("dbFile").isObject())
        return entry.value("dbFile").toObject();
    if (!entry.value("keywords").toString().isEmpty() && entry.value("shareDb").toInt() != 0)
        return entry.value("labelCloudDbFile").toObject();
    return QJsonObject();
}

} // namespace

LabelManager::LabelManager(QWidget *parent) : QWidget(parent)
{
    LOG_TRACE("%s", "");
    setupUi();
    retranslateUi();
    // Both file buttons get the normal look, and this object filters their events to switch the
    // look on hover.
    for (LeftTabButton *button : {m_newButton, m_openButton}) {
        button->setIconSize(QSize(24, 24));
        styleFileButton(button, false);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
    }
    m_newButton->setIcon(kPictures + "newfile.png");
    m_openButton->setIcon(kPictures + "openfile.png");
    // The page comes after the host window's first paint (makePage), so the
    // window shows before the engine's work.
    connect(m_leftTabHeaderList, &LeftTabHeader::tabChangedItemSignal, this, &LabelManager::tabChangedItemSlot);
    // The helpers are made before any page exists; they hold m_view by reference, which is how
    // they see the view that makePage creates later.
    m_pdfPrinting = std::make_unique<HomePdfPrinting>(this, m_view);
    m_imagePrinting = std::make_unique<HomeImagePrinting>(this, m_view);
    // The page's request for printer properties reaches the printer manager through this signal.
    connect(this, &LabelManager::pdfPrintOpenPrintProSignal, PrinterManager::getInstance(),
            &PrinterManager::printerPropertySlot);
    connect(PrinterManager::getInstance(), &PrinterManager::printerListChangedSignal, this,
            &LabelManager::printerListChangedSlot);
    connect(LoadUsbDevice::getInstance(), &LoadUsbDevice::printerStatusChangedSignal, this,
            &LabelManager::selectPrinterChangedSlot);
    m_cloudReplies = std::make_unique<HomeCloudReplies>(this, m_view);
    // A cloud entry chosen through the reply helper is opened the same way as one from the
    // shared-folder requests.
    connect(m_cloudReplies.get(), &HomeCloudReplies::openEntrySignal, this, &LabelManager::openFileSlot);
    connectRequestObjects();
}

void LabelManager::makePage()
{
    // The page is made only once; later calls return at once.
    if (m_view)
        return;
    initWebView();
    // The page hears its first tab as it is made, and its list soon after.
    tabChangedItemSlot(0);
    QTimer::singleShot(400, this, [this] {
        if (m_view)
            refreshRecentFiles();
    });
}

LabelManagerView *LabelManager::view()
{
    // After makePage the view always exists, so callers get a live view.
    makePage();
    return m_view;
}

LabelManager::~LabelManager()
{
    // The view and printer go first, because releaseWebView still calls into m_pdfPrinting; the
    // helpers follow while the m_view they refer to still exists.
    releaseWebView();
    m_pdfPrinting.reset();
    m_imagePrinting.reset();
}

void LabelManager::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("LabelManager");
    resize(1236, 840);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName("horizontalLayout_7");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *center = new QWidget(this);
    center->setObjectName("backgroundCenter");
    outer->addWidget(center);
    auto *columns = new QHBoxLayout(center);
    columns->setObjectName("horizontalLayout_3");
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);

    m_leftWidget = new QWidget(center);
    m_leftWidget->setObjectName("leftWidget");
    m_leftWidget->setMinimumSize(240, 0);
    // The left column is fixed at 240 pixels wide.
    m_leftWidget->setMaximumSize(240, 16777215);
    columns->addWidget(m_leftWidget);
    auto *left = new QVBoxLayout(m_leftWidget);
    left->setObjectName("verticalLayout_7");
    left->setSpacing(6);
    // The layout's default top and bottom margins are kept where only some sides are set.
    const QMargins defaults = left->contentsMargins();
    left->setContentsMargins(16, 22, 8, defaults.bottom());

    auto *fileButtons = new QWidget(m_leftWidget);
    fileButtons->setObjectName("fileButtonList");
    auto *fileRow = new QHBoxLayout(fileButtons);
    fileRow->setObjectName("horizontalLayout_2");
    fileRow->setSpacing(0);
    fileRow->setContentsMargins(0, 0, 0, 0);
    auto *fileColumn = new QVBoxLayout;
    fileColumn->setObjectName("verticalLayout_13");
    fileColumn->setSpacing(16);
    fileColumn->setContentsMargins(4, defaults.top(), 6, 10);
    m_newButton = new LeftTabButton(fileButtons);
    m_newButton->setObjectName("newButton");
    m_openButton = new LeftTabButton(fileButtons);
    m_openButton->setObjectName("openButton");
    for (LeftTabButton *button : {m_newButton, m_openButton}) {
        button->setMinimumSize(205, 20);
        fileColumn->addWidget(button);
    }
    fileRow->addLayout(fileColumn);
    left->addWidget(fileButtons);

    m_tabHeaderLayout = new QHBoxLayout;
    m_tabHeaderLayout->setObjectName("horizontalLayout_15");
    m_tabHeaderLayout->setSpacing(6);
    m_tabHeaderLayout->setContentsMargins(0, defaults.top(), 6, defaults.bottom());
    m_leftTabHeaderList = new LeftTabHeader(m_leftWidget);
    m_leftTabHeaderList->setObjectName("leftTabHeaderList");
    m_leftTabHeaderList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // fullListHeight is the tab list's minimum height on a tall host; hostResized lowers it on
    // short ones.
    m_leftTabHeaderList->setMinimumSize(203, fullListHeight);
    m_tabHeaderLayout->addWidget(m_leftTabHeaderList);
    left->addLayout(m_tabHeaderLayout);
    // The expanding spacer pushes the bottom buttons to the foot of the column.
    left->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *bottom = new QWidget(m_leftWidget);
    bottom->setObjectName("leftBottonTool");
    bottom->setMinimumSize(0, 48);
    bottom->setMaximumSize(16777215, 48);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setObjectName("horizontalLayout_16");
    bottomRow->setSpacing(15);
    bottomRow->setContentsMargins(12, defaults.top(), 20, defaults.bottom());
    // The buttons are made and stored in table order, so index i in m_bottomButtons always matches
    // kBottomButtons[i].
    for (int i = 0; i < int(std::size(kBottomButtons)); ++i) {
        const BottomButton &look = kBottomButtons[i];
        auto *button = new QPushButton(bottom);
        button->setObjectName(look.name);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMinimumSize(32, 32);
        button->setIconSize(QSize(32, 32));
        button->setIcon(QIcon(kPictures + look.picture));
        if (look.pointing)
            button->setCursor(Qt::PointingHandCursor);
        bottomRow->addWidget(button);
        m_bottomButtons[i] = button;
    }
    left->addWidget(bottom);

    // Index 0 is the page view and index 1 the offline page; loadResult, reloadWebView and
    // tabChangedItemSlot depend on these numbers.
    m_statutStackedWidget = new QStackedWidget(center);
    m_statutStackedWidget->setObjectName("statutStackedWidget");
    auto *normalPage = new QWidget;
    normalPage->setObjectName("normalPage");
    m_normalLayout = new QVBoxLayout(normalPage);
    m_normalLayout->setObjectName("normalvLayout");
    m_normalLayout->setSpacing(0);
    m_normalLayout->setContentsMargins(0, 0, 0, 1);
    m_statutStackedWidget->addWidget(normalPage);
    auto *errorPage = new QWidget;
    errorPage->setObjectName("errorPage");
    auto *errorLayout = new QVBoxLayout(errorPage);
    errorLayout->setObjectName("verticalLayout_8");
    errorLayout->setSpacing(0);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    m_noNetwork = new OfflineWidget(errorPage);
    m_noNetwork->setObjectName("noNetwork");
    errorLayout->addWidget(m_noNetwork);
    m_statutStackedWidget->addWidget(errorPage);
    columns->addWidget(m_statutStackedWidget);
    connect(m_noNetwork, &OfflineWidget::refreshSignal, this, &LabelManager::reloadWebView);
    // This wires the bottom buttons' on_<objectName>_clicked slots by their names.
    QMetaObject::connectSlotsByName(this);
    // The file buttons are ours: their clicks are no QPushButton's.
    connect(m_newButton, &LeftTabButton::clicked, this, &LabelManager::on_newButton_clicked);
    connect(m_openButton, &LeftTabButton::clicked, this, &LabelManager::on_openButton_clicked);
}

void LabelManager::retranslateUi()
{
    setWindowTitle(tr("LabelManager"));
    for (int i = 0; i < int(std::size(kBottomButtons)); ++i) {
        // tr uses this class's context, which matches the context the table's texts were marked
        // with.
        m_bottomButtons[i]->setToolTip(tr(kBottomButtons[i].toolTip));
        // Only the buttons flagged pointing get their text cleared.
        if (kBottomButtons[i].pointing)
            m_bottomButtons[i]->setText(QString());
    }
    m_newButton->setText(tr("New"));
    m_openButton->setText(tr("Open"));
}

void LabelManager::styleFileButton(LeftTabButton *button, bool hovered)
{
    // The table is chosen by button and the row by hover. Example: the Open button under the mouse
    // gets text #67AAFF on a #F5F7F9 background.
    const FileButtonLook &look = (button == m_newButton ? kNewButtonLooks : kOpenButtonLooks)[hovered ? 1 : 0];
    button->setNameStyleSheet(QStringLiteral("font-size: 14px; font-family: PingFangSC-Regular, PingFang SC, "
                                             "Microsoft YaHei; font-weight: 400; line-height: 22px; color: %1;")
                                  .arg(QLatin1String(look.text)));
    button->setStyleSheet(
        QStringLiteral("#backgroundWidget { %1 border-radius: 4px; }").arg(QLatin1String(look.background)));
}

bool LabelManager::eventFilter(QObject *watched, QEvent *event)
{
    const bool enter = event->type() == QEvent::Enter;
    // Enter gives the hovered look and Leave the normal one; the event is always passed on.
    if ((enter || event->type() == QEvent::Leave) && (watched == m_newButton || watched == m_openButton))
        styleFileButton(static_cast<LeftTabButton *>(watched), enter);
    return QWidget::eventFilter(watched, event);
}

void LabelManager::showEvent(QShowEvent *event)
{
    // Each time the page is shown again, the current tab is selected once more.
    m_leftTabHeaderList->reselectCurrent();
    QWidget::showEvent(event);
}

void LabelManager::changeEvent(QEvent *event)
{
    // The m_newButton check skips language changes that arrive before setupUi has made the
    // widgets. The page receives the new language as JSON.
    if (event->type() == QEvent::LanguageChange && m_newButton) {
        retranslateUi();
        if (m_view)
            m_view->changeLanguage(
                QJsonDocument(QJsonObject{{"language", IOManager::instance()->readOptionConfig().language}}));
    }
    QWidget::changeEvent(event);
}

// ---- The page and its view --------------------------------------------------

QString LabelManager::pageUrl()
{
    const OptionConfig options = IOManager::instance()->readOptionConfig();
    const QString language = QString::number(options.language);
    // A unit of -1 is sent as 0.
    const QString unit = QString::number(options.unitMeasurement == -1 ? 0 : options.unitMeasurement);
    const QString link = configuredLink();
    if (!link.isEmpty()) {
        QUrl own = ownPageAddress(link);
        // setQuery replaces any query the configured link had. Example: language 1 and unit 0 give
        // ?language=1&unit=0.
        if (own.isValid()) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("language"), language);
            query.addQueryItem(QStringLiteral("unit"), unit);
            own.setQuery(query);
            return own.toString();
        }
        // A rejected link is logged and the bundled page is used instead.
        LOG_ERROR("urllink is not one of our pages: %s", qUtf8Printable(link));
    }
    const QString base = QDir::toNativeSeparators(QDir(templateFolder()).filePath(QStringLiteral("index.html")));
    // Example: the bundled page with language 1 and unit 0 ends in
    // "#/home/recent-use?language=1&unit=0".
    return base + "#/home/recent-use?language=" + language + "&unit=" + unit;
}

void LabelManager::initWebView()
{
    if (m_view) {
        // An existing view is only navigated when reloadWebView asked for it; the address is built
        // again, so the current language and unit are read afresh.
        if (m_reloadPending) {
            m_reloadPending = false;
            m_view->navigateToUrl(pageUrl());
        }
        return;
    }
    m_view = new LabelManagerView(pageUrl(), this);
    // The new view is connected before it is added to the layout, so none of its signals are
    // missed.
    connectView();
    m_normalLayout->addWidget(m_view);
    m_view->setFocus(Qt::OtherFocusReason);
}

void LabelManager::connectView()
{
    LabelManagerView *v = m_view;
    using V = LabelManagerView;
    using L = LabelManager;
    connect(v, &V::fileIsOpenSignal, this, &L::fileIsOpenSlot);
    connect(v, &V::openLocalRecentlySignal, this, &L::openLocalRecentlySlot);
    connect(v, &V::quicklyCreateSignal, this, &L::quicklyCreateSlot);
    connect(v, &V::buyProductSignal, this, &L::buyProductSlot);
    connect(v, &V::printNowLocalSignal, this, &L::printNowLocalSlot);
    connect(v, &V::openShareTemplateSignal, this, &L::openShareTemplateSlot);
    connect(v, &V::getPrintListSignal, this, &L::getPrintListSlot);
    connect(v, &V::selectPdfFileSignal, this, &L::selectPdfFileSlot);
    connect(v, &V::pdfEditSignal, this, &L::pdfEditSlot);
    connect(v, &V::setPrintPdfSignal, this, &L::setPrintPdfSlot);
    connect(v, &V::getImageListSignal, this, &L::getImageListSlot);
    connect(v, &V::changeCurrentPrintSignal, this, &L::changeCurrentPrintSlot);
    connect(v, &V::startPrintPdfSignal, this, &L::startPrintPdfSlot);
    UserLoginDataProc *hub = &UserLoginDataProc::getInstance();
    connect(hub, &UserLoginDataProc::footWidgetPrinterChangeSignal, this, &L::otherViewCurrentPrinterChangedSlot);
    connect(hub, &UserLoginDataProc::printViewPrinterChangeSignal, this, &L::otherViewCurrentPrinterChangedSlot);
    // These three page commands share their slots with the earlier names for the same actions.
    connect(v, &V::getPrinterListSignal, this, &L::getPrintListSlot);
    connect(v, &V::setPrinterPropertySignal, this, &L::setPrintPdfSlot);
    connect(v, &V::changedPrinterSignal, this, &L::changeCurrentPrintSlot);
    connect(v, &V::selectImageFileSignal, this, &L::selectImageFileSlot);
    connect(v, &V::getPreviewImageListSignal, this, &L::getPreviewImageListSlot);
    connect(v, &V::appendImageFileSignal, this, &L::appendImageFileSlot);
    connect(v, &V::clearImageFileSignal, this, &L::clearImageFileSlot);
    connect(v, &V::startPrintImageSignal, this, &L::startPrintImageSlot);
    // The page's remaining commands reach their slots of the same stem.
    connect(v, &V::openUrlSignal, this, &L::openUrlSlot);
    connect(v, &V::openRecentlySignal, this, &L::openRecentlySlot);
    connect(v, &V::printNowCloudSignal, this, &L::printNowCloudSlot);
    connect(v, &V::showMessagePushSignal, this, &L::showMessagePushDialogSlot);
    connect(v, &V::feedbackSignal, this, &L::feedbackSlot);
    connect(v, &V::recordShopInfoSignal, this, &L::recordShopInfoSlot);
    connect(v, &V::getShopTemplateSignal, this, &L::getShopTemplateSlot);
    connect(v, &V::recognizeCreateSignal, this, &L::recognizeCreateSlot);
    connect(v, &BaseCefView::loadResultSignal, this, &L::loadResult);
}

// The request objects' results reach the slots of the same stem, so the
// page's cloud lists, openings and failures are seen.
void LabelManager::connectRequestObjects()
{
    using L = LabelManager;
    MyCloudRequestProc *cloud = &MyCloudRequestProc::getInstance();
    connect(cloud, &MyCloudRequestProc::errCodeSignal, this, &L::myCloudErrCodeSlot);
    connect(cloud, &MyCloudRequestProc::myCloudResponseDataSignal, this, &L::myCloudResponseDataSlot);
    connect(cloud, &MyCloudRequestProc::getLocalFilesSignal, this, &L::getLocalFilesSlot);
    connect(cloud, &MyCloudRequestProc::hasReachLimitSignal, this, &L::hasReachLimitSlot);
    connect(cloud, &MyCloudRequestProc::willReachLimitSignal, this, &L::willReachLimitSlot);
    connect(cloud, &MyCloudRequestProc::updateMyCloudDataSignal, this, &L::updateMyCloudDataSlot);
    connect(cloud, &MyCloudRequestProc::getExistingDirectorySignal, this, &L::getExistingDirectorySlot);
    MySharedRequestProc *shared = &MySharedRequestProc::getInstance();
    connect(shared, &MySharedRequestProc::errCodeSignal, this, &L::myCloudErrCodeSlot);
    connect(shared, &MySharedRequestProc::openSharedFolderListSignal, this, &L::openSharedFolderListSlot);
    connect(shared, &MySharedRequestProc::changedSharedRootFolderSignal, this, &L::changedSharedRootFolderSlot);
    connect(shared, &MySharedRequestProc::hasReachLimitSignal, this, &L::hasReachLimitSlot);
    connect(shared, &MySharedRequestProc::openFileSignal, this, &L::openFileSlot);
    connect(shared, &MySharedRequestProc::nonExistSharedFileSignal, this, &L::nonExistSharedFileSlot);
    connect(shared, &MySharedRequestProc::sharedFolderSignal, this, &L::sharedFolderSlot);
    connect(shared, &MySharedRequestProc::createNewFolderSignal, this, &L::createNewFolderSlot);
    connect(shared, &MySharedRequestProc::reloadSignal, this, &L::reloadMySharedSlot);
    FastPrintRequestProc *fast = &FastPrintRequestProc::getInstance();
    connect(fast, &FastPrintRequestProc::errCodeSignal, this, &L::myCloudErrCodeSlot);
    connect(fast, &FastPrintRequestProc::getFolderTreeResponseSignal, this, &L::fastPrintFolderTreeSlot);
    connect(fast, &FastPrintRequestProc::getCloudFileListResponseSignal, this, &L::fastPrintFileListSlot);
    connect(fast, &FastPrintRequestProc::openFileSignal, this, &L::openFastPrintFileSlot);
}

void LabelManager::loadResult(bool ok)
{
    // Only a failed load changes the stack; the normal page comes back through reloadWebView.
    if (!ok)
        m_statutStackedWidget->setCurrentIndex(1);
}

void LabelManager::reloadWebView()
{
    // The view's page is shown again first. With an existing view, the flag makes initWebView
    // navigate to a freshly built address; with no view, a new one is made.
    m_statutStackedWidget->setCurrentIndex(0);
    if (m_view)
        m_reloadPending = true;
    initWebView();
}

void LabelManager::releaseWebView()
{
    if (m_view) {
        // The view leaves the layout before it is deleted.
        m_normalLayout->removeWidget(m_view);
        delete m_view;
        m_view = nullptr;
    }
    // The PDF print worker is released together with the page.
    m_pdfPrinting->releasePrinter();
}

// ---- Host operations, tabs and buttons ------------------------------------

void LabelManager::refreshRecentFiles()
{
    if (m_view)
        m_view->refreshRecentList();
}

void LabelManager::hostResized(const QSize &hostSize)
{
    // Example: at a height of 866 or more the list keeps 650 and the bottom margin is 0; below
    // that it follows the host's height.
    const bool tall = hostSize.height() >= tallHost;
    m_leftTabHeaderList->setMinimumSize(203, tall ? fullListHeight : hostSize.height() - hostChrome);
    m_tabHeaderLayout->setContentsMargins(0, 0, 0, tall ? 0 : shortHostMargin);
}

int LabelManager::bottomMargin() const
{
    // This reads back the 0 or 48 set by hostResized.
    return m_tabHeaderLayout->contentsMargins().bottom();
}

void LabelManager::tabChangedItemSlot(int index)
{
    // Tab changes are ignored while the offline page is shown.
    if (m_statutStackedWidget->currentIndex() == 1)
        return;
    // The feedback and option tabs open their dialogs and are not sent to the page; every other
    // index is sent as {"page": index}.
    if (index == feedbackTab) {
        // The dialog deletes itself when it closes.
        (new FeedbackDialog(window()))->exec();
    } else if (index == optionTab) {
        if (MainWidget *main = mainWindow())
            main->action_option_triggered();
    } else if (m_view) {
        m_view->setTabHtml(QJsonDocument(QJsonObject{{"page", index}}));
    }
}

void LabelManager::optionChangeSlot(const OptionConfig &oldOption, const OptionConfig &newOption)
{
    // Only a change of unit is passed on to the page.
    if (oldOption.unitMeasurement != newOption.unitMeasurement && m_view)
        m_view->changeUnit(QJsonDocument(QJsonObject{{"unit", newOption.unitMeasurement}}));
}

void LabelManager::on_newButton_clicked()
{
    if (MainWidget *main = mainWindow())
        main->action_new_triggered();
}

void LabelManager::on_openButton_clicked()
{
    if (MainWidget *main = mainWindow())
        main->action_open_triggered();
}

void LabelManager::on_keySetButton_clicked()
{
    ModelDialogExecProc::getInstance().execKeySetWidget();
}

void LabelManager::openBottomAddress(int which)
{
    IPrefStoreService *options = WebPagePolicy::prefStore();
    const char *website = options ? options->getPageurlOfficialwebsite() : nullptr;
    // With no official website configured, the buttons do nothing.
    if (!website || !*website)
        return;
    QUrl site(QString::fromUtf8(website));
    const SiteAddress &address = kSiteAddresses[which];
    // Relative resolution applies, so a site address without a trailing slash has its last path
    // segment replaced.
    site = site.resolved(QUrl(QString::fromLatin1(address.path)));
    if (address.perLanguage) {
        QUrlQuery query;
        // Language 0 gets "zh" and every other language gets "en"; the download page gets no
        // query.
        query.addQueryItem(QStringLiteral("lang"),
                           IOManager::instance()->readOptionConfig().language == 0 ? "zh" : "en");
        site.setQuery(query);
    }
    OpenUrlService::openUrl(site);
}

void LabelManager::on_homePageButton_clicked()
{
    openBottomAddress(0);
}

void LabelManager::on_videoHelpButton_clicked()
{
    openBottomAddress(1);
}

void LabelManager::on_questionButton_clicked()
{
    openBottomAddress(2);
}

// ---- Opening and printing documents -----------------------------------------

// Already open: the tab comes forward, nothing is read or downloaded.
bool LabelManager::alreadyOpen(const QString &key, const QString &newUrl)
{
    MainWidget *main = mainWindow();
    if (!main || !main->isDocumentOpen(key))
        return false;
    // A differing stored address is only logged; the signal carries the new address.
    if (const OpenDocumentInfo *record = main->getOpenDocumentInfo(key); record && record->url != newUrl)
        LOG_TRACE("oldUrl = %s, newUrl = %s", logged(record->url).constData(), logged(newUrl).constData());
    emit openFileIndexSignal(newUrl);
    return true;
}

bool LabelManager::registerDocument(const QString &key, OpenDocumentInfo *record)
{
    MainWidget *main = mainWindow();
    // The record is owned here: it is deleted when there is no main window or the main window
    // refuses it. The result tells whether it was registered.
    if (main && main->addOpenDocument(key, record))
        return true;
    delete record;
    return false;
}

// A record registered for a download that then opened nothing goes again,
// so the document is not taken as open for the rest of the run.
bool LabelManager::fileIsOpenSlot(const QString &filePath)
{
    MainWidget *main = mainWindow();
    // With no main window the file counts as not open; tipOpenSignal fires only when it is open.
    const bool open = main && main->isDocumentOpen(filePath);
    if (open)
        emit tipOpenSignal();
    return open;
}

void LabelManager::openLocalRecentlySlot(const QString &filePath, const QString &fileName)
{
    // This is the same call as printNowLocalSlot, with the last flag false.
    if (MainWidget *main = mainWindow())
        main->openFile(filePath, fileName, false);
}

void LabelManager::printNowLocalSlot(const QVariant &request)
{
    const QVariantMap map = request.toMap();
    if (map.isEmpty())
        return;
    const QString id = map.value("id").toString();
    const QString name = map.value("name").toString();
    LOG_TRACE("id = %s, nam = %s", logged(id).constData(), logged(name).constData());
    if (MainWidget *main = mainWindow())
        main->openFile(id, name, true);
}

void LabelManager::quicklyCreateSlot(const QVariant &request)
{
    LOG_TRACE("%s", "");
    emit quicklyCreateSignal(request);
}

void LabelManager::buyProductSlot(const QVariant &request)
{
    const QVariantMap map = request.toMap();
    // An empty request is dropped; otherwise the "url" value is passed on with the flag true.
    if (!map.isEmpty())
        emit openPCMallSignal(map.value("url").toString(), true);
}

void LabelManager::openFileSlot(const QVariant &entry)
{
    const QJsonObject object = entry.toJsonObject();
    const QString id = decimal(object.value("id"));
    const QString fileUrl = object.value("file").toString();
    const QString name = object.value("name").toString();
    const int authority = object.value("authority").toInt();
    const int projectId = object.value("projectId").toInt();
    // Fast-print entries skip the open check and are never registered. Others that are already
    // open only bring their tab forward, and entries with a project and authority 1 also ask for
    // print preview page 1.
    if (authority != fastPrintAuthority && alreadyOpen(id, fileUrl)) {
        if (projectId > 0 && authority == 1)
            emit NetworkServer::getInstance()->openPrintPreviewPageSignal(1);
        return;
    }
    // The record is registered before the download request, so a repeat request finds the document
    // already open.
    if (authority != fastPrintAuthority) {
        auto *record = new OpenDocumentInfo;
        record->url = fileUrl;
        record->name = name;
        record->cloudId = id;
        record->fatherId = decimal(object.value("folderId"));
        record->imgPath = object.value("img").toString();
        record->docType = 2;
        registerDocument(id, record);
    }
    const QJsonObject source = dataSourceOf(object);
    // The folder fields and templateBackground are always empty here; dbId is empty when there is
    // no data source.
    const QVariantMap request{
        {"file", fileUrl},
        {"id", id},
        {"docType", 2},
        {"name", name},
        {"filefolderid", QString()},
        {"filefoldername", QString()},
        {"dbId", source.isEmpty() ? QString() : decimal(source.value("id"))},
        {"dbUrl", source.value("ossFileUrl").toString()},
        {"dbExt", source.value("ext").toString()},
        {"dbName", source.value("fileName").toString()},
        {"dbHashValue", source.value("hashValue").toString()},
        {"templateBackground", QString()},
        {"fileType", 2},
        {"keyword", object.value("keywords").toString()},
        {"projectId", projectId},
        {"authority", authority},
        {"shareType", object.value("shareType").toInt()},
    };
    NetworkServer::getInstance()->getMyTemplateRequest(request);
}

void LabelManager::openRecentlySlot(const QVariant &variant)
{
    const QVariantMap map = variant.toMap();
    if (map.isEmpty())
        return;
    const QString file = map.value("file").toString();
    const QString id = map.value("id").toString();
    LOG_TRACE("id = %s, nam = %s", logged(id).constData(), logged(map.value("name").toString()).constData());
    // The cloud id is the key for both the open check and the registration.
    if (alreadyOpen(id, file))
        return;
    auto *record = new OpenDocumentInfo;
    record->url = file;
    record->cloudId = id;
    record->name = map.value("name").toString();
    record->fatherId = map.value("filefolderid").toString();
    record->folderName = map.value("filefoldername").toString();
    record->imgPath = map.value("img").toString();
    record->docType = 2;
    registerDocument(id, record);
    // The page's own request is passed on unchanged.
    NetworkServer::getInstance()->getMyTemplateRequest(variant);
}

void LabelManager::printNowCloudSlot(const QVariant &request)
{
    QVariantMap map = request.toMap();
    if (map.isEmpty())
        return;
    // Any authority from the page is replaced with the fast-print one; nothing is registered as
    // open.
    map.insert("authority", fastPrintAuthority);
    LOG_TRACE("id = %s, nam = %s", logged(map.value("id").toString()).constData(),
              logged(map.value("name").toString()).constData());
    NetworkServer::getInstance()->getMyTemplateRequest(map);
}

void LabelManager::openShareTemplateSlot(const QVariant &variant)
{
    const QVariantMap map = variant.toMap();
    if (map.isEmpty())
        return;
    const QString file = map.value("file").toString();
    const QString name = map.value("name").toString();
    LOG_TRACE("id = %s, nam = %s", logged(file).constData(), logged(name).constData());
    // The name is taken relative to templatelabel. A path that is not a regular file inside that
    // folder, such as one climbing out with "..", is refused before anything is registered.
    const QString path = QDir(templateFolder()).filePath(file);
    if (!isFileInside(path, templateFolder())) {
        LOG_ERROR("not a template of ours: %s", logged(file).constData());
        return;
    }
    // The template's relative name is both its key and its address.
    if (alreadyOpen(file, file))
        return;
    auto *record = new OpenDocumentInfo;
    record->url = file;
    record->cloudId = file;
    record->name = name;
    record->fatherId = map.value("filefolderid").toString();
    record->folderName = map.value("filefoldername").toString();
    record->docType = map.value("docType").toInt();
    registerDocument(file, record);

    QFile source(path);
    // A file that cannot be read gives empty content to readXmlFile.
    const QByteArray content = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    const QVariantMap meta{
        {"docType", 1},
        {"fileName", name},
        {"id", file},
        {"fatherId", map.value("filefolderid").toString()},
        {"fileFolderName", map.value("filefoldername").toString()},
        {"dbId", QString()},
        {"bgurl", map.value("templateBackground").toString()},
        {"keyword", map.value("keyword").toString()},
        {"projectId", map.value("projectId").toInt()},
        {"authority", map.value("authority").toInt()},
        {"shareType", map.value("shareType").toInt()},
    };
    // A failed parse removes the record again, so a later attempt is not taken as already open.
    if (!IOManager::instance()->readXmlFile(content, QVariant(meta))) {
        if (MainWidget *main = mainWindow())
            main->removeDocumentInfo(file);
        return;
    }
    // After a successful read, the template is announced and tab 1 is selected.
    emit NetworkServer::getInstance()->openTemplateSignal(file, file);
    emit NetworkServer::getInstance()->tabIndexChangedSignal(1);
}

// ---- Cloud replies ----------------------------------------------------------

void LabelManager::myCloudErrCodeSlot(int code)
{
    // The cloud-reply slots below forward to the reply helper, which owns their handling.
    m_cloudReplies->myCloudErrCode(code);
}

void LabelManager::myCloudResponseDataSlot(int kind, const QVariant &data)
{
    m_cloudReplies->myCloudResponseData(kind, data);
}

void LabelManager::updateMyCloudDataSlot()
{
    m_cloudReplies->updateMyCloudData();
}

void LabelManager::updateFastPrintViewSlot()
{
    m_cloudReplies->updateFastPrintView();
}

void LabelManager::fastPrintFolderTreeSlot(const QVariant &reply)
{
    m_cloudReplies->fastPrintFolderTree(reply);
}

void LabelManager::fastPrintFileListSlot(const QVariant &reply)
{
    m_cloudReplies->fastPrintFileList(reply);
}

void LabelManager::openSharedFolderListSlot(const QVariant &reply)
{
    m_cloudReplies->openSharedFolderList(reply);
}

void LabelManager::createNewFolderSlot(const QVariant &reply)
{
    m_cloudReplies->createNewFolder(reply);
}

void LabelManager::changedSharedRootFolderSlot()
{
    m_cloudReplies->changedSharedRootFolder();
}

void LabelManager::reloadMySharedSlot()
{
    m_cloudReplies->reloadMyShared();
}

void LabelManager::updateFileStatusSlot()
{
    m_cloudReplies->updateFileStatus();
}

void LabelManager::nonExistSharedFileSlot()
{
    m_cloudReplies->nonExistSharedFile();
}

// The helper's dialog results are returned unchanged to the signal's caller.
QStringList LabelManager::getLocalFilesSlot(QString title, QString filter)
{
    return m_cloudReplies->getLocalFiles(title, filter);
}

QString LabelManager::getExistingDirectorySlot()
{
    return m_cloudReplies->getExistingDirectory();
}

void LabelManager::uploadLocalFileToSharedSlot(int fileType)
{
    m_cloudReplies->uploadLocalFileToShared(fileType);
}

// ---- Printers -----------------------------------------------------------------

void LabelManager::getPrintListSlot()
{
    PrinterManager *printers = PrinterManager::getInstance();
    const QString current = printers->getCurrentPrinterName();
    const int method = printers->getPrintMethod();
    QJsonArray list;
    // Driver printers are listed before command printers. isDefault is true only for the entry
    // that matches both the current name and the current method.
    for (int type : {PrinterManager::DriverMethod, PrinterManager::CommandMethod})
        for (const QString &name : printers->getPrinterList(type))
            list.append(QJsonObject{{"name", name}, {"type", type}, {"isDefault", name == current && type == method}});
    // The page reads "isDefault" as a number.
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        QJsonObject printer = entry->toObject();
        printer.insert("isDefault", printer.value("isDefault").toBool() ? 1 : 0);
        *entry = printer;
    }
    // When no page exists, the list is built and then dropped.
    if (m_view)
        m_view->setPrintList(list);
}

void LabelManager::printerListChangedSlot()
{
    getPrintListSlot();
}

void LabelManager::otherViewCurrentPrinterChangedSlot(const QString &, int)
{
    getPrintListSlot();
}

void LabelManager::changeCurrentPrintSlot(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    if (map.isEmpty())
        return;
    const QString name = map.value("name").toString();
    const int index = map.value("index").toInt();
    PrinterManager *printers = PrinterManager::getInstance();
    const QStringList drivers = printers->getPrinterList(PrinterManager::DriverMethod);
    // The index counts across the combined list. Example: with 3 driver printers, index 4 is
    // looked up among the command printers.
    const bool driver = index < drivers.size();
    const QStringList candidates = driver ? drivers : printers->getPrinterList(PrinterManager::CommandMethod);
    // An unknown name sends the list again, so the page can resync.
    if (!candidates.contains(name)) {
        getPrintListSlot();
        return;
    }
    emit UserLoginDataProc::getInstance().pdfCurrentPrinterChangeSignal(
        name, driver ? PrinterManager::DriverMethod : PrinterManager::CommandMethod);
}

void LabelManager::setPrintPdfSlot()
{
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
    // The view takes focus first; the top window's id and pointer go with the request.
    QWidget *host = window();
    emit pdfPrintOpenPrintProSignal(host->winId(), host);
}

// ---- PDF printing -------------------------------------------------------------

void LabelManager::selectPdfFileSlot()
{
    // The PDF slots and accessors below only forward to the PDF helper.
    m_pdfPrinting->selectPdfFile();
}

void LabelManager::openPdfFile(const QString &path)
{
    m_pdfPrinting->openPdfFile(path);
}

void LabelManager::getImageListSlot(const QVariant &data)
{
    m_pdfPrinting->getImageList(data);
}

void LabelManager::setPdfImgListToWeb(int isNew)
{
    m_pdfPrinting->setPdfImgListToWeb(isNew);
}

void LabelManager::pdfEditSlot()
{
    m_pdfPrinting->pdfEdit();
}

void LabelManager::startPrintPdfSlot(const QVariant &data)
{
    m_pdfPrinting->startPrintPdf(data);
}

PageRaster *LabelManager::pageRaster() const
{
    return m_pdfPrinting->pageRaster();
}

PdfCropImage *LabelManager::cropImage() const
{
    return m_pdfPrinting->cropImage();
}

PdfCropDialog *LabelManager::cropDialog() const
{
    return m_pdfPrinting->cropDialog();
}

PdfPrinter *LabelManager::pdfPrinter() const
{
    return m_pdfPrinting->pdfPrinter();
}

// ---- Picture printing ---------------------------------------------------------

void LabelManager::selectImageFileSlot(const QVariant &data)
{
    // The picture slots below forward to the picture helper; append and clear ignore the page's
    // data.
    m_imagePrinting->selectImageFile(data);
}

void LabelManager::appendImageFileSlot(const QVariant &)
{
    m_imagePrinting->appendImageFile();
}

void LabelManager::clearImageFileSlot(const QVariant &)
{
    m_imagePrinting->clearImageFile();
}

void LabelManager::getPreviewImageListSlot(const QVariant &data)
{
    m_imagePrinting->getPreviewImageList(data);
}

void LabelManager::setPrintImageListToWeb(int isNew, int pageNo, int pageSize)
{
    m_imagePrinting->setPrintImageListToWeb(isNew, pageNo, pageSize);
}

void LabelManager::startPrintImageSlot(const QVariant &data)
{
    m_imagePrinting->startPrintImage(data);
}

PrintImageService *LabelManager::imageService() const
{
    return m_imagePrinting->imageService();
}
