#pragma once

#include "FileItemData.h"
#include "ShadowDialog.h"
#include "ShareMemberInfo.h"

#include <QJsonObject>
#include <QVariant>

class AddButtonWidget;
class CloudRequestFrame;
class IPrefStoreService;
class QLabel;
class QListWidget;
class QPushButton;
class PhoneEditWidget;
class TitleWidget;

// Shares one cloud folder as a project and manages its members by phone
// number. Replies that come after the dialog is gone are dropped.
class ShareFolderDialog : public ShadowDialog
{
    Q_OBJECT

public:
    static constexpr int SharingNow = 1;

    explicit ShareFolderDialog(QWidget *parent = nullptr);

    void setShareFolderData(const QVariant &folder, int type);
    void createShareProject();
    void getShareMemberList();
    void addShareMemberByPhone(const QString &phone);
    void updateShareMemberAuthority(int id, int authority);
    void deleteShareMemberById(int id);
    void confirmDataCreate();
    void deleteShareProject();
    void addMemberItem(const ShareMemberInfo &info);
    void addOwnerItem(const ShareMemberInfo &info);

    FileItemData folder() const { return m_folder; }
    int shareType() const { return m_type; }

signals:
    void otherDeviceLoginSignal();
    void addMemberClickedSignal();
    void createShareProjectSignal(const char *url, int status, const char *data);
    void getShareMemberListSignal(const char *url, int status, const char *data);
    void addSharePhoneResultSignal(const char *url, int status, const char *data);
    void updateShareMemberAuthoritySignal(const char *url, int status, const char *data);
    void deleteShareMemberSignal(const char *url, int status, const char *data);
    void confirmDataCreateSignal(const char *url, int status, const char *data);

public slots:
    void updataAuthoritySlot(int id, int authority);
    void removeMemberSlot(int id);
    void addMemberClickedSlot();
    void phoneLineEdittextChangedSlot(const QString &text);
    void on_cancelBtn_clicked();
    void on_confirmBtn_clicked();
    void createShareProjectSlot(const char *url, int status, const char *data);
    void getShareMemberListSlot(const char *url, int status, const char *data);
    void addSharePhoneResultSlot(const char *url, int status, const char *data);
    void updateShareMemberAuthoritySlot(const char *url, int status, const char *data);
    void deleteShareMemberSlot(const char *url, int status, const char *data);
    void confirmDataCreateSlot(const char *url, int status, const char *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // What a reply code does in one of the reply tables.
    enum class Action
    {
        Nothing,
        Tips,        // the tips text
        Warn,        // hide, warning box, close with 0
        OtherDevice, // the other-device signal, close with the row's result
        OtherDeviceStay,
        ShowTips, // the tips line as it is
    };
    struct CodeRow
    {
        int code;
        Action action;
        const char *text;
        int result;
    };
    using Signal = void (ShareFolderDialog::*)(const char *, int, const char *);
    using Endpoint = const char *(IPrefStoreService::*)();

    void buildForm();
    void connectSignals();
    void post(const char *caller, Endpoint endpoint, const QByteArray &body, Signal reply);
    // The common reply checks; false when the slot ends there. showTips: the
    // add and right-change replies show the tips line on those endings.
    bool readReply(const char *caller, const char *url, int status, const char *data, bool showTips,
                   QJsonObject *reply);
    // Runs the row of code from table; an unlisted code logs and gives
    // "Abnormal error!" with it, in the tips or, with warnUnknown, a warning box.
    void act(const char *caller, const QList<CodeRow> &table, int code, bool warnUnknown);
    void warnAndClose(const QString &text);
    void setTips(const QString &text);
    void appendRow(const ShareMemberInfo &info, bool connectRow);
    QString translated(const char *text) const;
    static QString elided(QLabel *label, const QString &text, int width);

    FileItemData m_folder;
    int m_type = SharingNow;
    TitleWidget *m_title = nullptr;
    QLabel *m_fileName = nullptr;
    QLabel *m_ownerName = nullptr;
    QLabel *m_createTime = nullptr;
    PhoneEditWidget *m_phone = nullptr;
    AddButtonWidget *m_add = nullptr;
    QLabel *m_tips = nullptr;
    QListWidget *m_members = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};
