#pragma once

#include "CloudRequestFrame.h"
#include "CloudSaveRequest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class GraphicsScene;
class MainWidget;
class PaperItem;

// One save in flight, from the upload to the registration.
struct UploadCloudInfo
{
    QString name;
    QString description;
    QString origin; // server path of the stored document, once uploaded
    QString snap;   // server path of the stored picture, once uploaded
    qint64 cloudId = 0;
    qint64 folderId = 0;
    int width = 0;
    int height = 0;
    int fileSize = 0;
    int modify = 0; // 1 replaces a stored label
    // The label the save is for, and its document as it was sent: a failure
    // after its tab was closed still saves it locally.
    QPointer<GraphicsScene> scene;
    QByteArray document;
    QString title;
};

// The main window's cloud save: a label is uploaded (document and picture),
// then registered as a new or replaced cloud label. Each save is its own
// record, known to its replies by its id, so saves of several tabs never mix.
// Every failure offers to save that label locally.
class CloudSaveSteps : public QObject
{
    Q_OBJECT

public:
    // Registration reply codes.
    static constexpr int CodeOk = 100;
    static constexpr int CodeStorageFull = 1061;
    static constexpr int CodeNameExists = 1064;
    static constexpr int CodeSession = 5002;

    explicit CloudSaveSteps(MainWidget *window);

    // The request for a label under a name in a cloud folder.
    static CloudSaveRequest requestFor(PaperItem *paper, const QString &name, const QString &folderId);
    // The two numbers of a "w*h" size, each rounded; 0 and 0 unless there are
    // exactly two parts.
    static QPair<int, int> sizeParts(const QString &size);

    // mode 0 stores a new label, 1 replaces the label's stored one.
    void saveFileToCloud(const CloudSaveRequest &request, int mode);
    // The hidden dialog, the question, and on yes the label saved locally:
    // its tab when it is still open, else its kept document.
    void offerLocalSave(const UploadCloudInfo &record);
    // Saves in flight.
    int pendingCount() const;

private:
    int addPending(const UploadCloudInfo &record);
    bool takePending(int id, UploadCloudInfo &record);
    // The reply's object; false, with the question asked, when the body is none.
    bool readReply(const UploadCloudInfo &record, int httpCode, const char *data, QJsonObject &reply);
    // The record waits under its id while its registration is out.
    void sendRegistration(int id, const UploadCloudInfo &record, CloudRequestFrame::Method method,
                          CloudRequestFrame::Endpoint endpoint, const QByteArray &body,
                          const CloudRequestFrame &frame);
    void uploadFileResult(int id, int httpCode, const char *data);
    void sendUpdate(int id, UploadCloudInfo record);
    int saveCloudFileRequest(int id, UploadCloudInfo record, const QString &extra);
    void saveCloudFileResult(int id, int httpCode, const char *data);
    void recordSaved(const UploadCloudInfo &record, const QJsonObject &saved);
    // A refusal for a full storage or a session used elsewhere: said while
    // the tab lives, else the question; a session refusal then asks to sign in.
    void endRefused(const UploadCloudInfo &record, int code);
    void signInAgain();
    void hideDialog();
    void saveKeptDocument(const UploadCloudInfo &record);

    MainWidget *m_window;
    mutable QMutex m_mutex;
    QMap<int, UploadCloudInfo> m_uploadCloudInfo;
    int m_nextId = 1;
};
