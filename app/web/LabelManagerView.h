#pragma once

#include "BaseCefView.h"

// The home page's view. The page's commands run from one method table: most
// leave as the signals below, which the home page widget handles, the cloud
// ones go straight to the request objects. The senders give the page its
// events; three queries ("100", "101", "102") are answered in place.
class LabelManagerView : public BaseCefView
{
    Q_OBJECT
public:
    LabelManagerView(const QString &url, QWidget *parent = nullptr);

    // The recent list as the page takes it: one line, no line feeds.
    static QString recentListText();
    // Whether the path names, canonically, a regular file of the recent list.
    static bool isRecentFile(const QString &path);
    // What the page's path is to the recent list: none of its files, one of
    // them, or one whose file is gone.
    enum class RecentFile { Unknown, Present, Gone };
    static RecentFile recentFileState(const QString &path);
    // Tells the user the file is gone, then takes it off the list and the page.
    void dropGoneRecentFile(const QString &path);
    // The page's "setRecord" with the list as it is now.
    void refreshRecentList();

    void cancelSelect();
    void changeUnit(const QVariant &document);
    void changeLanguage(const QVariant &document);
    void changedSharedRootFolder(const QString &text);
    void parsePdfing();
    void pdfCropStatus(const QVariant &status);
    void printStatus();
    void reload();
    void setMyCloudDataUpdate();
    void setCloudFileListData(const QString &reply);
    void setCloudFolderTreeData(const QString &reply);
    void setImageList(const QVariant &object);
    void setImagePrintImages(const QVariant &object);
    // Kinds 1 to 4 name the event; other kinds send nothing.
    void myCloudResponseData(int kind, const QVariant &data);
    void setMySharedList(const QString &reply);
    void setMyshareCreateFolderData(const QString &reply);
    void setPrintList(const QVariant &array);
    void setRecord(const QString &list);
    void setTabHtml(const QVariant &document);
    void createFail(const QVariant &status);
    void getRfidData(const QVariant &document);
    void hideMenu();
    void resetData();
    void templateReload();
    void updateFileStatus();
    void updateUserInfo();

signals:
    void openUrlSignal(const QVariant &variant);
    void openRecentlySignal(const QVariant &variant);
    void openLocalRecentlySignal(const QString &filePath, const QString &fileName);
    void quicklyCreateSignal(const QVariant &variant);
    void buyProductSignal(const QVariant &variant);
    void printNowLocalSignal(const QVariant &variant);
    void printNowCloudSignal(const QVariant &variant);
    void showMessagePushSignal();
    void openShareTemplateSignal(const QVariant &variant);
    void feedbackSignal();
    void recordShopInfoSignal(const QVariant &variant);
    void getShopTemplateSignal(const QVariant &variant);
    void getPrintListSignal();
    void selectPdfFileSignal();
    void pdfEditSignal();
    void setPrintPdfSignal();
    void getImageListSignal(const QVariant &variant);
    void changeCurrentPrintSignal(const QVariant &variant);
    void startPrintPdfSignal(const QVariant &variant);
    void recognizeCreateSignal(const QVariant &variant);
    void selectImageFileSignal(const QVariant &variant);
    void appendImageFileSignal(const QVariant &variant);
    void clearImageFileSignal(const QVariant &variant);
    void getPreviewImageListSignal(const QVariant &variant);
    void startPrintImageSignal(const QVariant &variant);
    // The printer commands under their second names.
    void getPrinterListSignal();
    void setPrinterPropertySignal();
    void changedPrinterSignal(const QVariant &variant);
    // Query "101": whether the designer holds the document.
    bool fileIsOpenSignal(const QString &filePath);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
    void onQCefQueryRequest(const QCefQuery &query) override;
    void onQCefUrlRequest(const QString &) override {}

private:
    // The recent list's text for the path, empty when it holds none.
    static QString recentEntryOf(const QString &path);
    void sendJsonEvent(const char *name, const QJsonDocument &document);
};
