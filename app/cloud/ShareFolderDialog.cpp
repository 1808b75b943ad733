/*
 * Shows one cloud folder's sharing state: its name, owner and time, a field to invite members by
 * phone number, and the member list. setShareFolderData starts the dialog either by creating the
 * shared project and then fetching its members, or by fetching the members directly. Each request
 * posts form data, and its reply is re-emitted through a signal connected to the matching slot.
 * Those slots check the reply, handle its code through a per-request table, and fill or prune the
 * list. Cancel deletes a project that is still awaiting confirmation, and Confirm completes it.
 */
#include "ShareFolderDialog.h"

#include "AddButtonWidget.h"
#include "CloudReply.h"
#include "CloudRequestFrame.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "MessageWidget.h"
#include "PhoneEditWidget.h"
#include "ShareMemberItem.h"
#include "TitleWidget.h"
#include "UrlCoding.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

// Every message, including the plain reply log of a deletion, is written at Error level with the
// caller name and the line where the macro is used.
#define SHARE_LOG(caller, ...) writeLog(TESSRA_LOG_MODULE, LogLevel::Error, (caller), __LINE__, __VA_ARGS__)

namespace {

// The reply code that the tables map to the other-device actions.
constexpr int OtherDeviceLogin = 5002;
// Marked under the "ShareFolderDialog" context because translated() looks them up through this
// class's tr, so the context must match the class name.
const char *const NoSuchUser =
    QT_TRANSLATE_NOOP("ShareFolderDialog", "No the user, please check the number is correct!");
const char *const TooManyShares =
    QT_TRANSLATE_NOOP("ShareFolderDialog", "The number of Shared items exceeds the limit.");
const char *const AlreadyShared =
    QT_TRANSLATE_NOOP("ShareFolderDialog", "The child file or parent folder of the folder has been Shared.");
const char *const TooManyMembers = QT_TRANSLATE_NOOP("ShareFolderDialog", "Invite members over the limit.");

QString localTime(qint64 milliseconds)
{
    // Milliseconds since the epoch, shown in the local time zone; anything below a second is
    // dropped by the format.
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Sets the object name and returns the same pointer with its own type, which lets each widget be
// built and named in one expression.
template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString signedInName()
{
    return IOManager::instance()->getUserInfo().username;
}

} // namespace

ShareFolderDialog::ShareFolderDialog(QWidget *parent) : ShadowDialog(parent)
{
    buildForm();
    // With no native frame, the title widget's move and close signals, connected in
    // connectSignals, stand in for the window frame.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The dialog deletes itself when closed, so whoever opens it must not use the pointer after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_title->setTitleText(tr("Shared Folder"));
    m_members->setSelectionMode(QAbstractItemView::SingleSelection);
    // The add widget is not a button, so its clicks and hover reach the dialog only through
    // eventFilter.
    m_add->installEventFilter(this);
    connectSignals();
}

void ShareFolderDialog::buildForm()
{
    setObjectName("ShareFolderDialog");
    resize(658, 594);
    Frame frame = buildFrame("verticalLayout", "verticalLayout_2");
    m_title = frame.titleWidget;
    m_title->setMinimumSize(656, 48);

    auto *content = named(new QWidget, "contentWidget");
    auto *contentLayout = named(new QVBoxLayout(content), "verticalLayout_3");
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    frame.backgroundLayout->addWidget(content);

    auto *folderRow = named(new QWidget, "folderWidget");
    auto *folderLayout = named(new QHBoxLayout(folderRow), "horizontalLayout_5");
    folderLayout->setSpacing(24);
    folderLayout->setContentsMargins(24, 24, 0, 30);
    auto *icon = named(new QLabel, "fileIconLabel");
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon->setMinimumSize(48, 41);
    folderLayout->addWidget(icon);
    auto *nameBox = named(new QWidget, "folderNameWidget");
    auto *nameLayout = named(new QVBoxLayout(nameBox), "verticalLayout_10");
    nameLayout->setSpacing(4);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    // Folder and member names come from the server, so they are shown as plain text and never read
    // as markup.
    m_fileName = named(new QLabel(QStringLiteral("TextLabel")), "fileNameLabel");
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setMinimumSize(70, 20);
    nameLayout->addWidget(m_fileName);
    auto *ownerRow = named(new QHBoxLayout, "horizontalLayout_3");
    ownerRow->setSpacing(0);
    auto *ownerText = named(new QLabel(tr("Folder owner:")), "ownerNameTextLabel");
    m_ownerName = named(new QLabel, "ownerNameLabel");
    m_ownerName->setTextFormat(Qt::PlainText);
    for (QLabel *label : {ownerText, m_ownerName}) {
        label->setMinimumHeight(17);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        ownerRow->addWidget(label);
    }
    nameLayout->addLayout(ownerRow);
    folderLayout->addWidget(nameBox);
    auto *timeBox = named(new QWidget, "createTimeWidget");
    auto *timeLayout = named(new QVBoxLayout(timeBox), "verticalLayout_11");
    timeLayout->setSpacing(0);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addStretch();
    auto *timeRow = named(new QHBoxLayout, "horizontalLayout_7");
    timeRow->setSpacing(0);
    auto *timeText = named(new QLabel(tr("Create sharing time:")), "createTimeTextLabel");
    m_createTime = named(new QLabel(QStringLiteral("2020/08/16 11:30:52")), "createTimeLabel");
    for (QLabel *label : {timeText, m_createTime}) {
        label->setMinimumHeight(17);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        timeRow->addWidget(label);
    }
    timeLayout->addLayout(timeRow);
    folderLayout->addWidget(timeBox);
    folderLayout->addStretch();
    contentLayout->addWidget(folderRow);

    auto *listBox = named(new QWidget, "listInfoWidget");
    auto *listLayout = named(new QVBoxLayout(listBox), "verticalLayout_5");
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(24, 17, 24, 0);
    auto *addRow = named(new QWidget, "addWidget");
    auto *addLayout = named(new QHBoxLayout(addRow), "horizontalLayout_2");
    addLayout->setSpacing(32);
    addLayout->setContentsMargins(0, 0, 0, 0);
    m_phone = named(new PhoneEditWidget, "phoneWidget");
    addLayout->addWidget(m_phone);
    m_add = named(new AddButtonWidget, "addMemberWidget");
    m_add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_add->setMinimumSize(88, 36);
    addLayout->addWidget(m_add);
    listLayout->addWidget(addRow);
    auto *tipsRow = named(new QHBoxLayout, "horizontalLayout_4");
    tipsRow->setSpacing(6);
    tipsRow->setContentsMargins(15, 0, 0, 0);
    // One label serves every message: setShareFolderData hides it, replies change its text, and
    // each caller decides separately whether to show it.
    m_tips = named(new QLabel(tr("User already exists!")), "phoneTipsLabel");
    m_tips->setTextFormat(Qt::PlainText);
    tipsRow->addWidget(m_tips);
    tipsRow->addStretch();
    listLayout->addLayout(tipsRow);
    m_members = named(new QListWidget, "userListWidget");
    m_members->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_members->setMinimumSize(461, 288);
    m_members->setLineWidth(0);
    listLayout->addWidget(m_members);
    contentLayout->addWidget(listBox);

    auto *buttons = named(new QWidget, "shareButtonWidget");
    auto *buttonLayout = named(new QHBoxLayout(buttons), "horizontalLayout");
    buttonLayout->setSpacing(16);
    buttonLayout->setContentsMargins(0, 24, 24, 24);
    buttonLayout->addStretch();
    m_cancel = named(new QPushButton(tr("Cancel")), "cancelBtn");
    m_cancel->setMinimumSize(88, 36);
    // Without focus, Cancel cannot be triggered from the keyboard; it is reached only by click.
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_confirm = named(new QPushButton(tr("Confirm")), "confirmBtn");
    m_confirm->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_confirm->setMinimumSize(88, 36);
    buttonLayout->addWidget(m_cancel);
    buttonLayout->addWidget(m_confirm);
    contentLayout->addWidget(buttons);
    contentLayout->addStretch();
}

void ShareFolderDialog::connectSignals()
{
    connect(m_title, &TitleWidget::titleMoveSignal, this, &ShareFolderDialog::moveSlot);
    connect(m_title, &TitleWidget::onCloseBtnClickedSignal, this, &ShareFolderDialog::on_cancelBtn_clicked);
    connect(this, &ShareFolderDialog::createShareProjectSignal, this,
            &ShareFolderDialog::createShareProjectSlot);
    connect(this, &ShareFolderDialog::getShareMemberListSignal, this,
            &ShareFolderDialog::getShareMemberListSlot);
    connect(this, &ShareFolderDialog::addSharePhoneResultSignal, this,
            &ShareFolderDialog::addSharePhoneResultSlot);
    connect(this, &ShareFolderDialog::updateShareMemberAuthoritySignal, this,
            &ShareFolderDialog::updateShareMemberAuthoritySlot);
    connect(this, &ShareFolderDialog::deleteShareMemberSignal, this,
            &ShareFolderDialog::deleteShareMemberSlot);
    connect(this, &ShareFolderDialog::confirmDataCreateSignal, this,
            &ShareFolderDialog::confirmDataCreateSlot);
    connect(m_phone, &PhoneEditWidget::phoneLineEdittextChangedSignal, this,
            &ShareFolderDialog::phoneLineEdittextChangedSlot);
    connect(this, &ShareFolderDialog::addMemberClickedSignal, this, &ShareFolderDialog::addMemberClickedSlot);
    connect(m_cancel, &QPushButton::clicked, this, &ShareFolderDialog::on_cancelBtn_clicked);
    connect(m_confirm, &QPushButton::clicked, this, &ShareFolderDialog::on_confirmBtn_clicked);
}

QString ShareFolderDialog::elided(QLabel *label, const QString &text, int width)
{
    // A name wider than the width is cut with a trailing ellipsis; the full name goes into the
    // tool tip only when a cut was made.
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, width);
    label->setText(shown);
    // The name is the server's: its tool tip shows it as text, never as markup.
    label->setToolTip(shown != text ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : QString());
    return shown;
}

// ---- entry point ------------------------------------------------------------------------------

void ShareFolderDialog::setShareFolderData(const QVariant &folder, int type)
{
    // Accepts either a JSON object or a map inside the variant; an empty or non-object JSON value
    // falls back to toMap.
    const QVariantMap map =
        folder.toJsonObject().isEmpty() ? folder.toMap() : folder.toJsonObject().toVariantMap();
    m_folder = FileItemData();
    // Ids pass through toInt, so a missing or non-numeric id becomes "0"; this keeps the later
    // request bodies limited to digits.
    m_folder.id = QString::number(map.value(QStringLiteral("id")).toInt());
    m_folder.fatherId = QString::number(map.value(QStringLiteral("fatherId")).toInt());
    m_folder.name = map.value(QStringLiteral("folderName")).toString();
    // updateTime is read as milliseconds since the epoch.
    m_folder.time = localTime(map.value(QStringLiteral("updateTime")).toLongLong());
    m_folder.kind = 0;
    m_type = type;
    m_createTime->setText(m_folder.time);
    m_ownerName->setText(signedInName());
    // When sharing starts now, the dialog is shown only once creation succeeds, in
    // createShareProjectSlot. In every other case Confirm and Cancel are hidden, so closing
    // deletes nothing.
    if (type == SharingNow) {
        createShareProject();
    } else {
        m_confirm->hide();
        m_cancel->hide();
        getShareMemberList();
    }
    m_tips->hide();
    // The name is fitted to 90 pixels; the full text is kept in m_folder.name.
    elided(m_fileName, m_folder.name, 90);
}

// ---- requests ---------------------------------------------------------------------------------

void ShareFolderDialog::post(const char *caller, Endpoint endpoint, const QByteArray &body, Signal reply)
{
    const CloudRequestFrame frame(caller);
    // When the frame is not ready, nothing is sent and the reply slot never runs, so the dialog
    // stays as it was.
    if (!frame.isReady())
        return;
    // The callback re-emits the reply through the signal that was passed in; connectSignals ties
    // each signal to its slot, so every request's reply reaches its own handler.
    frame.send(CloudRequestFrame::Method::Post, endpoint, body, this,
               [this, reply](const char *url, int status, const char *data) {
                   emit(this->*reply)(url, status, data);
               });
}

void ShareFolderDialog::createShareProject()
{
    // The folder id holds digits only, as set in setShareFolderData, so it is appended as it
    // stands.
    post(CLOUD_CALLER, &IPrefStoreService::getShareProjectInsert, "folderId=" + m_folder.id.toUtf8(),
         &ShareFolderDialog::createShareProjectSignal);
}

void ShareFolderDialog::getShareMemberList()
{
    post(CLOUD_CALLER, &IPrefStoreService::getShareMemberList,
         "folderId=" + m_folder.id.toUtf8() + "&type=" + formValue(m_type),
         &ShareFolderDialog::getShareMemberListSignal);
}

void ShareFolderDialog::addShareMemberByPhone(const QString &phone)
{
    // The typed number is one value, whatever it holds.
    post(CLOUD_CALLER, &IPrefStoreService::getShareMemberIncrease,
         "folderId=" + m_folder.id.toUtf8() + "&phone=" + formValue(phone) + "&type=" + formValue(m_type),
         &ShareFolderDialog::addSharePhoneResultSignal);
}

void ShareFolderDialog::updateShareMemberAuthority(int id, int authority)
{
    post(CLOUD_CALLER, &IPrefStoreService::getShareMemberUpdate,
         "id=" + formValue(id) + "&authority=" + formValue(authority),
         &ShareFolderDialog::updateShareMemberAuthoritySignal);
}

void ShareFolderDialog::deleteShareMemberById(int id)
{
    post(CLOUD_CALLER, &IPrefStoreService::getShareMemberDelete, "id=" + formValue(id),
         &ShareFolderDialog::deleteShareMemberSignal);
}

void ShareFolderDialog::confirmDataCreate()
{
    post(CLOUD_CALLER, &IPrefStoreService::getShareDataCreate, "folderId=" + m_folder.id.toUtf8(),
         &ShareFolderDialog::confirmDataCreateSignal);
}

void ShareFolderDialog::deleteShareProject()
{
    // This differs from post only in the receiver and the callback, because it runs while the
    // dialog is closing.
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    // The dialog is closing: the application receives the reply, for the log.
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getShareProjectDelete,
               "folderId=" + m_folder.id.toUtf8(), QCoreApplication::instance(),
               [](const char *, int status, const char *data) {
                   SHARE_LOG("ShareFolderDialog::deleteShareProjectCallback", "%s, %d", data ? data : "",
                             status);
               });
}

// ---- replies ----------------------------------------------------------------------------------

QString ShareFolderDialog::translated(const char *text) const
{
    return tr(text);
}

void ShareFolderDialog::setTips(const QString &text)
{
    m_tips->setText(text);
}

void ShareFolderDialog::warnAndClose(const QString &text)
{
    // The message is shown while the dialog is hidden, and the dialog then closes with result 0
    // whichever reply caused the warning.
    hide();
    MessageWidget::instance()->showMessage(text, 0);
    done(0);
}

bool ShareFolderDialog::readReply(const char *caller, const char *url, int status, const char *data,
                                  bool showTips, QJsonObject *reply)
{
    // A missing url is only logged and the reply is still read; missing data ends processing.
    if (!url)
        SHARE_LOG(caller, "NULL == url");
    if (!data) {
        SHARE_LOG(caller, "NULL == data");
        return false;
    }
    // An unreadable reply returns quietly. A reply that is not an object shows the label with
    // whatever text it last held, and only when showTips is set.
    const CloudReply parsed = CloudReply::read(caller, status, data);
    if (parsed.isUnreadable())
        return false;
    if (!parsed.isObject) {
        if (showTips)
            m_tips->show();
        return false;
    }
    *reply = parsed.object;
    // Without a code, the label reads "Abnormal error!" followed by the HTTP status; a status of
    // 500 gives "Abnormal error!500".
    if (!reply->contains(QStringLiteral("code"))) {
        SHARE_LOG(caller, "code = %d", status);
        setTips(tr("Abnormal error!") + QString::number(status));
        if (showTips)
            m_tips->show();
        return false;
    }
    return true;
}

// The first row whose code matches decides the action. An unknown code is logged and then either
// closes the dialog with a warning or only sets the label's text, which leaves showing it to the
// caller.
void ShareFolderDialog::act(const char *caller, const QList<CodeRow> &table, int code, bool warnUnknown)
{
    for (const CodeRow &row : table) {
        if (row.code != code)
            continue;
        switch (row.action) {
        case Action::Nothing:
            return;
        case Action::Tips:
            setTips(translated(row.text));
            return;
        case Action::ShowTips:
            m_tips->show();
            return;
        case Action::Warn:
            warnAndClose(translated(row.text));
            return;
        case Action::OtherDevice:
            SHARE_LOG(caller, "OTHER_DEVICE_LOGIN");
            emit otherDeviceLoginSignal();
            // The result comes from the row: 0 in most tables, and 1 in the confirm table.
            done(row.result);
            return;
        case Action::OtherDeviceStay:
            emit otherDeviceLoginSignal();
            return;
        }
    }
    SHARE_LOG(caller, "Unknow error. %d", code);
    const QString text = tr("Abnormal error!") + QString::number(code);
    if (warnUnknown)
        warnAndClose(text);
    else
        setTips(text);
}

void ShareFolderDialog::createShareProjectSlot(const char *url, int status, const char *data)
{
    QJsonObject reply;
    if (!readReply(CLOUD_CALLER, url, status, data, false, &reply))
        return;
    // readReply has already checked that "code" is present; toInt gives 0 when it is not a number.
    const int code = reply.value(QStringLiteral("code")).toInt();
    if (code == CloudReply::Success) {
        const QJsonValue project = reply.value(QStringLiteral("data"));
        if (!project.isObject())
            return;
        const QJsonObject object = project.toObject();
        // The time is read as a double because JSON numbers carry no integer type; millisecond
        // values fit without loss.
        m_createTime->setText(localTime(qint64(object.value(QStringLiteral("createTime")).toDouble())));
        // An isFirst value of 0 hides Confirm and Cancel, and with Cancel hidden,
        // on_cancelBtn_clicked no longer deletes the project.
        if (object.value(QStringLiteral("isFirst")).toInt() == 0) {
            m_confirm->hide();
            m_cancel->hide();
        }
        getShareMemberList();
        // On this path the dialog appears only here, after the project exists.
        show();
        return;
    }
    // Each row is code, action, message and result; the table is built once and shared by every
    // call.
    static const QList<CodeRow> table{
        {1067, Action::Tips, NoSuchUser, 0},
        {1081, Action::Warn, TooManyShares, 0},
        {1086, Action::Warn, AlreadyShared, 0},
        {OtherDeviceLogin, Action::OtherDevice, nullptr, 0},
    };
    // Unknown codes close the dialog here because it has not been shown yet on this path.
    act(CLOUD_CALLER, table, code, true);
}

void ShareFolderDialog::getShareMemberListSlot(const char *url, int status, const char *data)
{
    QJsonObject reply;
    if (!readReply(CLOUD_CALLER, url, status, data, false, &reply))
        return;
    const int code = reply.value(QStringLiteral("code")).toInt();
    if (code == CloudReply::Success) {
        // A "data" value that is not an array yields no members. The owner's row is added without
        // id or authority; every other entry also carries both.
        for (const QJsonValue &value : reply.value(QStringLiteral("data")).toArray()) {
            const QJsonObject member = value.toObject();
            ShareMemberInfo info;
            info.nickName = member.value(QStringLiteral("nickName")).toString();
            info.headImg = member.value(QStringLiteral("headImg")).toString();
            info.owner = member.value(QStringLiteral("owner")).toInt();
            if (info.owner == ShareMemberInfo::Owner) {
                addOwnerItem(info);
                continue;
            }
            info.id = member.value(QStringLiteral("id")).toInt();
            info.authority = member.value(QStringLiteral("authority")).toInt();
            addMemberItem(info);
        }
        return;
    }
    static const QList<CodeRow> table{
        {1067, Action::Tips, NoSuchUser, 0},
        {1080, Action::Tips, TooManyMembers, 0},
        {1081, Action::Warn, TooManyShares, 0},
        {1086, Action::Warn, AlreadyShared, 0},
        {OtherDeviceLogin, Action::OtherDevice, nullptr, 0},
    };
    act(CLOUD_CALLER, table, code, false);
}

void ShareFolderDialog::addSharePhoneResultSlot(const char *url, int status, const char *data)
{
    QJsonObject reply;
    if (!readReply(CLOUD_CALLER, url, status, data, true, &reply))
        return;
    const int code = reply.value(QStringLiteral("code")).toInt();
    // A success with no "data" reaches the table's Nothing row, and the label is still shown after
    // act returns.
    if (code == CloudReply::Success && reply.contains(QStringLiteral("data"))) {
        const QJsonObject member = reply.value(QStringLiteral("data")).toObject();
        ShareMemberInfo info;
        info.headImg = member.value(QStringLiteral("headImg")).toString();
        info.nickName = member.value(QStringLiteral("nickName")).toString();
        info.id = member.value(QStringLiteral("id")).toInt();
        // A missing owner defaults to 0 and a missing authority to Viewable.
        info.owner = member.value(QStringLiteral("owner")).toInt(0);
        info.authority = member.value(QStringLiteral("authority")).toInt(ShareMemberInfo::Viewable);
        addMemberItem(info);
        return;
    }
    static const QList<CodeRow> table{
        {CloudReply::Success, Action::Nothing, nullptr, 0},
        {1067, Action::Tips, NoSuchUser, 0},
        {1070, Action::Tips, NoSuchUser, 0},
        {1072, Action::Tips, QT_TR_NOOP("You can't invite yourself."), 0},
        {1080, Action::Tips, TooManyMembers, 0},
        {1082, Action::Tips, QT_TR_NOOP("Not the Shared project owner."), 0},
        {1083, Action::Tips, QT_TR_NOOP("Member already exists."), 0},
        {1086, Action::Warn, AlreadyShared, 0},
        {OtherDeviceLogin, Action::OtherDevice, nullptr, 0},
    };
    act(CLOUD_CALLER, table, code, false);
    // Runs after every result that was not a filled success, including a Warn that has already
    // closed the dialog.
    m_tips->show();
}

void ShareFolderDialog::updateShareMemberAuthoritySlot(const char *url, int status, const char *data)
{
    QJsonObject reply;
    if (!readReply(CLOUD_CALLER, url, status, data, true, &reply))
        return;
    const int code = reply.value(QStringLiteral("code")).toInt();
    // A success with no "data" falls to the Nothing row and is followed by showing the label.
    if (code == CloudReply::Success && reply.contains(QStringLiteral("data")))
        return;
    static const QList<CodeRow> table{
        {CloudReply::Success, Action::Nothing, nullptr, 0},
        {1067, Action::Tips, NoSuchUser, 0},
        {1086, Action::Warn, AlreadyShared, 0},
        {OtherDeviceLogin, Action::OtherDevice, nullptr, 0},
    };
    act(CLOUD_CALLER, table, code, false);
    m_tips->show();
}

void ShareFolderDialog::deleteShareMemberSlot(const char *url, int status, const char *data)
{
    QJsonObject reply;
    if (!readReply(CLOUD_CALLER, url, status, data, false, &reply))
        return;
    static const QList<CodeRow> table{
        {CloudReply::Success, Action::Nothing, nullptr, 0},
        {OtherDeviceLogin, Action::OtherDeviceStay, nullptr, 0},
    };
    // Any other code only sets the label's text; this slot never shows the label.
    act(CLOUD_CALLER, table, reply.value(QStringLiteral("code")).toInt(), false);
}

void ShareFolderDialog::confirmDataCreateSlot(const char *url, int status, const char *data)
{
    QJsonObject reply;
    if (!readReply(CLOUD_CALLER, url, status, data, false, &reply))
        return;
    const int code = reply.value(QStringLiteral("code")).toInt();
    if (code == CloudReply::Success) {
        // The dialog closes with result 1 only when the success reply also carries "data".
        if (reply.contains(QStringLiteral("data")))
            done(1);
        return;
    }
    // Here a login on another device closes the dialog with 1, not 0.
    static const QList<CodeRow> table{
        {OtherDeviceLogin, Action::OtherDevice, nullptr, 1},
        {1086, Action::Warn, AlreadyShared, 0},
    };
    act(CLOUD_CALLER, table, code, false);
}

// ---- members ----------------------------------------------------------------------------------

void ShareFolderDialog::appendRow(const ShareMemberInfo &info, bool connectRow)
{
    auto *row = new ShareMemberItem;
    row->setMemberInfo(info);
    auto *item = new QListWidgetItem(m_members);
    // The rows are 459 pixels wide, which fits the list's minimum width of 461.
    item->setSizeHint(QSize(459, 60));
    m_members->setItemWidget(item, row);
    // Connected only once filled, so filling sends nothing.
    if (connectRow) {
        connect(row, &ShareMemberItem::removeMemberSignal, this, &ShareFolderDialog::removeMemberSlot);
        connect(row, &ShareMemberItem::updataAuthoritySignal, this, &ShareFolderDialog::updataAuthoritySlot);
    }
}

void ShareFolderDialog::addMemberItem(const ShareMemberInfo &info)
{
    appendRow(info, true);
}

void ShareFolderDialog::addOwnerItem(const ShareMemberInfo &info)
{
    elided(m_ownerName, signedInName(), 80);
    ShareMemberInfo owner = info;
    // The owner's row carries no id or authority and is left unconnected, so it can neither be
    // removed nor changed.
    owner.id = 0;
    owner.authority = 0;
    appendRow(owner, false);
}

void ShareFolderDialog::removeMemberSlot(int id)
{
    // The sender identifies the row. A direct call has no sender, so the loop is skipped, but the
    // delete request below is still sent.
    QWidget *row = qobject_cast<QWidget *>(sender());
    for (int i = 0; row && i < m_members->count(); ++i) {
        if (m_members->itemWidget(m_members->item(i)) != row)
            continue;
        // Deleting the item removes the row from the list; the row is detached first so that
        // nothing else destroys it while its signal is still running.
        delete m_members->takeItem(i);
        // The row is still inside its own signal: it goes once control returns.
        row->setParent(nullptr);
        row->deleteLater();
        break;
    }
    // The delete request is sent even when no matching row was found.
    deleteShareMemberById(id);
}

void ShareFolderDialog::updataAuthoritySlot(int id, int authority)
{
    updateShareMemberAuthority(id, authority);
}

void ShareFolderDialog::addMemberClickedSlot()
{
    const QString phone = m_phone->text();
    if (phone.isEmpty()) {
        setTips(tr("Please enter your mobile phone number."));
        m_tips->show();
        return;
    }
    m_tips->hide();
    addShareMemberByPhone(phone);
}

void ShareFolderDialog::phoneLineEdittextChangedSlot(const QString &text)
{
    if (text.isEmpty())
        m_tips->hide();
}

void ShareFolderDialog::on_cancelBtn_clicked()
{
    // Cancel is visible only while this dialog created the project and isFirst was not 0; in that
    // case the project is deleted on the server before closing. The title's close button arrives
    // here as well.
    if (!m_cancel->isHidden())
        deleteShareProject();
    done(0);
}

void ShareFolderDialog::on_confirmBtn_clicked()
{
    confirmDataCreate();
}

bool ShareFolderDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_add) {
        // A press emits addMemberClickedSignal, handled by addMemberClickedSlot; the event is
        // never consumed and is still passed to the base filter.
        if (event->type() == QEvent::MouseButtonPress)
            emit addMemberClickedSignal();
        else if (event->type() == QEvent::Enter)
            m_add->setHovered(true);
        else if (event->type() == QEvent::Leave)
            m_add->setHovered(false);
    }
    return ShadowDialog::eventFilter(watched, event);
}

void ShareFolderDialog::showEvent(QShowEvent *event)
{
    // Each time the dialog is shown, focus goes to the phone field so a number can be typed at
    // once.
    m_phone->setEditFocus();
    ShadowDialog::showEvent(event);
}
