#pragma once

#include "FileItemData.h"
#include "SaveOpenParam.h"
#include "ShadowDialog.h"

#include <QJsonObject>
#include <QList>
#include <QVariant>
#include <QVariantMap>

class LeftTabItem;
class OfflineWidget;
class QHBoxLayout;
class QListWidget;
class QStackedWidget;
class TitleWidget;
class openSaveView;

// The dialog through which a label is saved to the cloud, cloud files are
// opened or files are picked for a shared folder. The cloud service's page
// does the browsing; the dialog hands it its settings, relays the request
// results to it and turns the final choice into one of its signals.
class SaveOpenCloudDocumentDialog : public ShadowDialog
{
    Q_OBJECT

public:
    static constexpr int CloudRow = 0;
    static constexpr int LocalRow = 1;
    static constexpr int PagePage = 0;
    static constexpr int OfflinePage = 1;

    explicit SaveOpenCloudDocumentDialog(QWidget *parent = nullptr);

    void setOpenSaveData(const QVariant &param);
    // Both send the account session to the page (empty after a logout); the
    // token travels only this way, never in the page address.
    void loginSucceed();
    void logoutSucceed();
    void networkStateChanged(bool online);
    // The configured page with the common parameters; a relative entry lies
    // in the program folder.
    QString getOpenSaveViewUrl() const;
    void showOfflinePage();

    SaveOpenParam openSaveData() const { return m_param; }
    openSaveView *view() const { return m_view; }
    QStackedWidget *pages() const { return m_stack; }
    QListWidget *listWidget() const { return m_list; }
    TitleWidget *titleWidget() const { return m_title; }
    bool pageAsked() const { return m_pageAsked; }

    // The page's entries as the records the main window opens.
    static FileItemData readDocumentEntry(const QJsonObject &object);
    FileItemData readPlainEntry(const QJsonObject &object) const;

signals:
    void saveLocalFileSignal();
    void saveCloudFileSignal(const QString &fatherId, const QString &fileName);
    void openLocalFileSignal(int nFileType);
    void openCloudFileSignal(const QVariant &data);
    void multiOpenFileSignal(const QList<FileItemData> &files);
    void loginClickedSignal();
    void otherDeviceLoginSignal();
    void cloudImgeChangeLocal(const QVariantMap &map);
    void uploadLocalFileToSharedSignal(int fileType);

public slots:
    void openFileSlot(const QVariant &data);
    void currentRowChangedSlot(int row);
    void loginClickedSlot();
    void getDataStatusSlot();
    void saveFileSlot(const QVariant &data);
    void openUploadShareFilesSlot(const QVariant &data);
    void myCloudResponseDataSlot(int kind, const QVariant &data);
    void openSharedFolderListSlot(const QVariant &data);
    void createNewFolderShareSlot(const QVariant &data);
    void reloadMySharedSlot();
    void updateMyCloudDataSlot();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void addRow(const QString &icon);
    void retranslateUi();
    void connectRequests();
    void loadPage();
    void sendSettings();
    void sendSession();
    // The open of one entry by the mode, kind and shared flag; false when the
    // combination opens nothing.
    bool readOpenedEntry(const QJsonObject &object, FileItemData &item) const;

    SaveOpenParam m_param;
    bool m_pageAsked = false;
    openSaveView *m_view = nullptr;
    TitleWidget *m_title = nullptr;
    QListWidget *m_list = nullptr;
    QList<LeftTabItem *> m_rows;
    QStackedWidget *m_stack = nullptr;
    QHBoxLayout *m_pageLayout = nullptr;
    OfflineWidget *m_offline = nullptr;
};
