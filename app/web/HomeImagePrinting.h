#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class LabelManagerView;
class PrintImageService;
class QWidget;

// The home page's picture tab: choosing and checking picture files, keeping
// them in the picture print worker, sending the page one page of pictures at
// a time and starting the print with the page's parameters.
class HomeImagePrinting : public QObject
{
    Q_OBJECT

public:
    // host parents the file dialogs and carries the print's task id;
    // view is the home page's, null while there is none.
    HomeImagePrinting(QWidget *host, const QPointer<LabelManagerView> &view);
    ~HomeImagePrinting() override;

    void selectImageFile(const QVariant &data);
    void appendImageFile();
    void clearImageFile();
    void getPreviewImageList(const QVariant &data);
    void setPrintImageListToWeb(int isNew, int pageNo, int pageSize);
    void startPrintImage(const QVariant &data);

    PrintImageService *imageService() const { return m_imageService; }

private:
    PrintImageService *ensureImageService();
    // The dialog's picture files, checked in order; the first bad one is
    // reported and ends the list there.
    QStringList chooseImageFiles();
    int firstBadImage(const QStringList &files, QStringList *good);
    void reportBadImage(const QString &path, int check);

    QWidget *m_host;
    const QPointer<LabelManagerView> &m_view;
    int m_imagePageNo = 0;
    int m_imagePageSize = 5;
    PrintImageService *m_imageService = nullptr;
};
