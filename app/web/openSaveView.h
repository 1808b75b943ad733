#pragma once

#include "BaseCefView.h"

// The cloud open and save page's view. Its commands go to the page's own
// request hub or leave as the view's signals, which the open and save dialog
// handles; the dialog feeds the replies back through the senders below.
class openSaveView : public BaseCefView
{
    Q_OBJECT
public:
    openSaveView(const QString &url, QWidget *parent = nullptr);

    void setDataStatus(const QString &parameters);
    // Kinds 1 to 4 name the event; other kinds send nothing.
    void myCloudResponseData(int kind, const QVariant &data);
    void setMySharedList(const QString &reply);
    void setMyshareCreateFolderData(const QString &reply);
    void reload();
    void setMyCloudDataUpdate();

signals:
    void getDataStatusSignal();
    void loginSignal();
    void saveFileSignal(const QVariant &parameters);
    void openUploadShareFilesSignal(const QVariant &parameters);
    void cancelSignal();

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
};
