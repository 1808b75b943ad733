#pragma once

#include "OptionConfig.h"

#include <QPointer>
#include <QSize>
#include <QVariant>
#include <QWidget>

#include <memory>

class HomeCloudReplies;
class HomeImagePrinting;
class HomePdfPrinting;
class LabelManagerView;
class LeftTabButton;
class LeftTabHeader;
class OfflineWidget;
class PageRaster;
class PdfCropDialog;
class PdfCropImage;
class PdfPrinter;
class PrintImageService;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
struct OpenDocumentInfo;

// The program's home page, the host window's first tab: the "new" and "open"
// buttons, the left tab list and four small buttons beside our own page,
// which drives the recent list, templates, cloud lists, PDF and picture
// printing and the printer choice through the view's signals. The PDF tab,
// the picture tab and the cloud replies have rooms of their own
// (HomePdfPrinting, HomeImagePrinting, HomeCloudReplies) its slots forward to.
class LabelManager : public QWidget
{
    Q_OBJECT

public:
    explicit LabelManager(QWidget *parent = nullptr);
    ~LabelManager() override;

    // Calls the host window makes.
    void refreshRecentFiles();
    bool isCloudReady() const { return true; }
    void hostResized(const QSize &hostSize);
    void hostMoved(const QPoint & = QPoint()) {}
    void networkStateChanged(int) {}
    void loginSucceed() {}
    void logoutSucceed() {}
    void showBannerNotice(int) {}
    void openMyMessage(int) {}
    void reloadWebView();
    void releaseWebView();

    // The page's address: our page with the language and unit, or the
    // configured "urllink" when it is one of our pages or an allowed origin.
    static QString pageUrl();

    // Makes the home page's view when there is none: the host window asks
    // after its first paint; asking for the view makes it too.
    void makePage();
    bool hasPage() const { return !m_view.isNull(); }
    LabelManagerView *view();
    LeftTabHeader *tabHeader() const { return m_leftTabHeaderList; }
    QStackedWidget *stack() const { return m_statutStackedWidget; }
    int bottomMargin() const;

    // The PDF tools: the page's list and what it keeps.
    void openPdfFile(const QString &path);
    void setPdfImgListToWeb(int isNew);
    PageRaster *pageRaster() const;
    PdfCropImage *cropImage() const;
    PdfCropDialog *cropDialog() const;
    PdfPrinter *pdfPrinter() const;
    PrintImageService *imageService() const;

    // One page of the picture list ("setImagePrintImages").
    void setPrintImageListToWeb(int isNew, int pageNo, int pageSize);

signals:
    void tipOpenSignal();
    void openFileIndexSignal(const QString &url);
    void openPCMallSignal(QString url, bool isChange);
    void openPCMallSignal(QString url);
    void showMallItemSignal(bool show);
    void loginClickedSignal();
    void otherDeviceLoginSignal();
    void quicklyCreateSignal(const QVariant &parameters);
    void newLabelFromImageSignal(QVariant image, int width, int height);
    void getRfidDetailsCallbackSignal(const char *url, int code, const char *data);
    void pdfPrintOpenPrintProSignal(WId window, QWidget *parent);

public slots:
    void otherDeviceLoginSlot() {}
    void tabChangedItemSlot(int index);
    void on_openButton_clicked();
    void on_newButton_clicked();
    void on_homePageButton_clicked();
    void on_videoHelpButton_clicked();
    void on_keySetButton_clicked();
    void on_questionButton_clicked();

    bool fileIsOpenSlot(const QString &filePath);
    void openRecentlySlot(const QVariant &variant);
    void openLocalRecentlySlot(const QString &filePath, const QString &fileName);
    void quicklyCreateSlot(const QVariant &request);
    void buyProductSlot(const QVariant &request);
    void printNowLocalSlot(const QVariant &request);
    void printNowCloudSlot(const QVariant &request);
    void openShareTemplateSlot(const QVariant &variant);
    void openFileSlot(const QVariant &entry);

    void feedbackSlot() {}
    void loginClickedSlot() {}
    void selectPrinterChangedSlot() {}
    void showMessagePushDialogSlot() {}
    void hasReachLimitSlot() {}
    void openFastPrintFileSlot(const QVariant &) {}
    void shareFileSlot(const QVariant &) {}
    void shareFolderSlot(const QVariant &) {}
    void sharedFolderSlot(const QVariant &) {}
    void openUrlSlot(const QVariant &) {}
    void recordShopInfoSlot(const QVariant &) {}
    void getShopTemplateSlot(const QVariant &) {}
    void recognizeCreateSlot(const QVariant &) {}
    void newLabelFromImageSlot(const QVariant &) {}
    void showSharedFolderDlg(const QVariant &, int) {}
    void getRfidDetailsCallbackSlot(const char *, int, const char *) {}
    void willReachLimitSlot(int, int) {}
    void uploadImageErrorSlot(int) {}
    void recognizeCreateFail(int) {}
    void showMallItemSlot(bool) {}

    void nonExistSharedFileSlot();
    void myCloudResponseDataSlot(int kind, const QVariant &data);
    void myCloudErrCodeSlot(int code);
    QStringList getLocalFilesSlot(QString title, QString filter);
    QString getExistingDirectorySlot();
    void updateMyCloudDataSlot();
    void openSharedFolderListSlot(const QVariant &reply);
    void createNewFolderSlot(const QVariant &reply);
    void fastPrintFolderTreeSlot(const QVariant &reply);
    void fastPrintFileListSlot(const QVariant &reply);
    void changedSharedRootFolderSlot();
    void updateFileStatusSlot();
    void reloadMySharedSlot();
    void updateFastPrintViewSlot();
    void uploadLocalFileToSharedSlot(int fileType);

    void printerListChangedSlot();
    void getPrintListSlot();
    void setPrintPdfSlot();
    void changeCurrentPrintSlot(const QVariant &data);
    void otherViewCurrentPrinterChangedSlot(const QString &, int);

    void selectPdfFileSlot();
    void pdfEditSlot();
    void getImageListSlot(const QVariant &data);
    void startPrintPdfSlot(const QVariant &data);

    void optionChangeSlot(const OptionConfig &oldOption, const OptionConfig &newOption);

    void selectImageFileSlot(const QVariant &data);
    void getPreviewImageListSlot(const QVariant &data);
    void appendImageFileSlot(const QVariant &);
    void clearImageFileSlot(const QVariant &);
    void startPrintImageSlot(const QVariant &data);


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void styleFileButton(LeftTabButton *button, bool hovered);
    void initWebView();
    void connectView();
    void connectRequestObjects();
    void loadResult(bool ok);
    void openBottomAddress(int which);

    bool alreadyOpen(const QString &key, const QString &newUrl);
    // False (the record deleted) when the main window refuses it.
    bool registerDocument(const QString &key, OpenDocumentInfo *record);

    // The tabs' rooms read the view through this pointer: null while there is none.
    QPointer<LabelManagerView> m_view;
    std::unique_ptr<HomePdfPrinting> m_pdfPrinting;
    std::unique_ptr<HomeImagePrinting> m_imagePrinting;
    std::unique_ptr<HomeCloudReplies> m_cloudReplies;
    bool m_reloadPending = false;
    // Records registered for downloads that have not opened yet.

    QWidget *m_leftWidget = nullptr;
    LeftTabButton *m_newButton = nullptr;
    LeftTabButton *m_openButton = nullptr;
    QHBoxLayout *m_tabHeaderLayout = nullptr;
    LeftTabHeader *m_leftTabHeaderList = nullptr;
    QStackedWidget *m_statutStackedWidget = nullptr;
    QVBoxLayout *m_normalLayout = nullptr;
    OfflineWidget *m_noNetwork = nullptr;
    QPushButton *m_bottomButtons[4] = {};
};
