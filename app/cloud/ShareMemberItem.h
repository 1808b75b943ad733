#pragma once

#include "ShareMemberInfo.h"

#include <QByteArray>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

// One row of the share dialog's member list: round photo, name, role and the
// remove button.
class ShareMemberItem : public QWidget
{
    Q_OBJECT

public:
    explicit ShareMemberItem(QWidget *parent = nullptr);

    void setMemberInfo(const ShareMemberInfo &info);
    void setUserName(const QString &name);
    void setRole(int owner, int authority);
    // Photos come over https through the download service, into memory.
    void setUserPhotoUrl(const QString &url);

    static int downloadPhotoFinished(const QString &url, const QByteArray &data, void *userData);

signals:
    void updataAuthoritySignal(int id, int authority);
    void removeMemberSignal(int id);
    void setUserPhotoByteArraySignal(const QByteArray &data);

public slots:
    void on_roleComboBox_currentIndexChanged(int index);
    void removeMemberBtnPressedSlot();
    void setUserPhotoByteArraySlot(const QByteArray &data);

private:
    void buildForm();

    QLabel *m_photo = nullptr;
    QLabel *m_name = nullptr;
    QComboBox *m_role = nullptr;
    QLabel *m_roleLabel = nullptr;
    QToolButton *m_remove = nullptr;
};
