#pragma once

#include "DownLoadFileInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class GraphicsScene;
class MainWidget;

// The main window's cloud files: the detail request that tells whether a
// local copy is current, the downloads placed into the labels that use them,
// and the files the cloud dialog opens. A reply goes to the label that asked
// for it, known by its own request, never by the endpoint all share.
class CloudFileSteps : public QObject
{
    Q_OBJECT

public:
    explicit CloudFileSteps(MainWidget *window);

    // -1 refused or not sent, 1 without a session, 0 sent.
    int getFileDetail(const QString &id, int fileType);
    void downloadCloudFile(const QString &path, const QVariant &info);
    void openCloudFile(const QVariant &data);
    void cloudImageChangeLocal(const QVariantMap &map);
    void openTemplate(const QString &first, const QString &second);
    // A cloud document that did not download is no longer open.
    void templateFailed(const QString &url, const QString &id);

    // The program's own copy of a cloud file in the documents folder; "" when
    // the server's names make no safe file name.
    static QString localCopyPath(const DownLoadFileInfo &info);

private:
    void getFileDetailResult(QPointer<GraphicsScene> scene, int httpCode, const char *data);
    void useCurrentCopy(const QString &path, DownLoadFileInfo info);
    void placeDataFile(const QString &path, const DownLoadFileInfo &info);
    void placeImage(const QString &path, const DownLoadFileInfo &info);
    void placeBackground(const QString &path, const DownLoadFileInfo &info);
    void openDocument(const QVariant &data);
    void openDataFile(const QVariant &data);
    void openImage(const QVariant &data);

    MainWidget *m_window;
};
