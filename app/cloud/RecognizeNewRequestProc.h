#pragma once

#include "RecognizeImageData.h"
#include "Singleton.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QVariant>

// Turns a picture into the elements of a new label: uploads the image, asks for
// its recognition and hands the scaled words and codes over. Each upload's
// scale travels with its own requests, so overlapping recognitions keep theirs.
class RecognizeNewRequestProc : public QObject, public Singleton<RecognizeNewRequestProc>
{
    Q_OBJECT

public:
    static constexpr int ImageFileType = 23;

    explicit RecognizeNewRequestProc(QObject *parent = nullptr);

    void uploadLocalImage(const QByteArray &image, float scale);
    // scale < 0: the one of the last upload.
    void accurateImage(int imageId, double scale = -1);
    void parseData(const QJsonObject &result, double scale);

    void uploadLocalImageCallback(const char *url, int httpCode, const char *data, double scale);
    void accurateImageCallback(const char *url, int httpCode, const char *data, double scale);

signals:
    void otherDeviceLoginSignal();
    void uploadImageErrorSignal(int code);
    void newLabelFromImageSignal(const QVariant &elements);

private:
    // The reply's common ending: 5002, another code, or a reply that is not a
    // cloud reply; false when it was the service's success.
    bool endUnlessSucceeded(const class CloudReply &reply, int httpCode);
    // The reply's checks up to its success: a missing address or body (with
    // signalMissing the -1 end), a body that is not JSON, then the above.
    bool readSucceeded(const char *caller, const char *url, int httpCode, const char *data,
                       bool signalMissing, CloudReply *reply);
    double m_lastScale = 1.0;
};
