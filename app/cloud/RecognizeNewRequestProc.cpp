/*
 * Runs picture recognition in two requests. uploadLocalImage() posts the image, and its callback
 * takes the first id from the reply and calls accurateImage(). That request's callback parses the
 * recognised words into RecognizeImageData and emits newLabelFromImageSignal. Both callbacks go
 * through readSucceeded() and endUnlessSucceeded(), which emit otherDeviceLoginSignal or
 * uploadImageErrorSignal on failure. Each callback captures its scale by value; m_lastScale only
 * serves accurateImage() calls made with a negative scale.
 */
#include "RecognizeNewRequestProc.h"

#include "CloudReply.h"
#include "CloudRequestFrame.h"
#include "IPrefStoreService.h"
#include "Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// The service's code for a login on another device.
constexpr int OtherDeviceLogin = 5002;

RecognizeImageData element(const QJsonObject &item, const QJsonObject &location, double scale,
                           bool withCodeType)
{
    RecognizeImageData data;
    data.words = item.value(QStringLiteral("words")).toString();
    // Each box value is read as an int and then multiplied by scale, so left 100 with scale 0.5
    // gives x 50.
    data.x = float(location.value(QStringLiteral("left")).toInt() * scale);
    data.y = float(location.value(QStringLiteral("top")).toInt() * scale);
    data.width = float(location.value(QStringLiteral("width")).toInt() * scale);
    data.height = float(location.value(QStringLiteral("height")).toInt() * scale);
    // Only the second result format carries codeType, which is upper-cased; plain words leave it
    // empty.
    if (withCodeType)
        data.codeType = item.value(QStringLiteral("codeType")).toString().toUpper();
    return data;
}

QList<RecognizeImageData> elements(const QJsonArray &array, double scale, bool withCodeType)
{
    QList<RecognizeImageData> list;
    for (const QJsonValue &value : array) {
        const QJsonObject item = value.toObject();
        const QJsonValue location = item.value(QStringLiteral("location"));
        // Items without a location object are dropped rather than kept with a zero box.
        if (location.isObject())
            list.append(element(item, location.toObject(), scale, withCodeType));
    }
    return list;
}

} // namespace

RecognizeNewRequestProc::RecognizeNewRequestProc(QObject *parent) : QObject(parent)
{
    // Registration lets the list travel inside a QVariant and across queued connections.
    qRegisterMetaType<RecognizeImageData>("RecognizeImageData");
    qRegisterMetaType<QList<RecognizeImageData>>("QList<RecognizeImageData>");
}

void RecognizeNewRequestProc::uploadLocalImage(const QByteArray &image, float scale)
{
    // Overlapping uploads overwrite this value, which is why the callbacks use their own captured
    // copy instead.
    m_lastScale = scale;
    const CloudRequestFrame frame(CLOUD_CALLER);
    // An unready frame ends the call silently, with no request and no signal.
    if (!frame.isReady())
        return;
    const double own = scale;
    frame.uploadData(&IPrefStoreService::getRecognizeRecognizeuploadimage, image, ImageFileType, this,
                     [this, own](const char *url, int httpCode, const char *data) {
                         uploadLocalImageCallback(url, httpCode, data, own);
                     });
}

void RecognizeNewRequestProc::accurateImage(int imageId, double scale)
{
    // A negative scale falls back to the last upload's, so accurateImage(7) after an upload at 0.5
    // uses 0.5.
    const double own = scale < 0 ? m_lastScale : scale;
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getRecognizeRecognizeaccurateimage,
               "imageId=" + QByteArray::number(imageId), this,
               [this, own](const char *url, int httpCode, const char *data) {
                   accurateImageCallback(url, httpCode, data, own);
               });
}

bool RecognizeNewRequestProc::readSucceeded(const char *caller, const char *url, int httpCode,
                                            const char *data, bool signalMissing, CloudReply *reply)
{
    // Only the upload path signals -1 for a missing address or body; the accurate step returns
    // silently.
    if (!url || !data) {
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, caller, __LINE__, "NULL == url || NULL == data");
        if (signalMissing)
            emit uploadImageErrorSignal(-1);
        return false;
    }
    *reply = CloudReply::read(caller, httpCode, data);
    // An unreadable body always signals -1, whatever signalMissing says.
    if (reply->isUnreadable()) {
        emit uploadImageErrorSignal(-1);
        return false;
    }
    // This is true only when the reply carries the service's success code.
    return !endUnlessSucceeded(*reply, httpCode);
}

bool RecognizeNewRequestProc::endUnlessSucceeded(const CloudReply &reply, int httpCode)
{
    // A reply without a code reports the HTTP status instead.
    if (!reply.hasCode()) {
        emit uploadImageErrorSignal(httpCode);
        return true;
    }
    if (reply.code == CloudReply::Success)
        return false;
    if (reply.code == OtherDeviceLogin) {
        emit otherDeviceLoginSignal();
    } else {
        LOG_ERROR("Upload fail. code = %d", reply.code);
        emit uploadImageErrorSignal(reply.code);
    }
    return true;
}

void RecognizeNewRequestProc::uploadLocalImageCallback(const char *url, int httpCode, const char *data,
                                                       double scale)
{
    CloudReply reply;
    if (!readSucceeded(CLOUD_CALLER, url, httpCode, data, true, &reply))
        return;
    const QJsonValue payload = reply.data();
    QJsonValue first;
    // An array payload contributes its first element, and a single object is used as it is.
    if (payload.isArray() && !payload.toArray().isEmpty())
        first = payload.toArray().first();
    else if (payload.isObject())
        first = payload;
    if (first.isObject()) {
        const int id = first.toObject().value(QStringLiteral("id")).toInt();
        LOG_TRACE("image id = %d", id);
        accurateImage(id, scale);
        return;
    }
    if (!payload.isArray())
        LOG_ERROR("%s", "");
    // When no id object is found, the call still ends with uploadImageErrorSignal carrying the
    // success code.
    emit uploadImageErrorSignal(CloudReply::Success);
}

void RecognizeNewRequestProc::accurateImageCallback(const char *url, int httpCode, const char *data,
                                                    double scale)
{
    CloudReply reply;
    if (!readSucceeded(CLOUD_CALLER, url, httpCode, data, false, &reply))
        return;
    const QJsonValue payload = reply.data();
    // An object payload hands reply.object to parseData, while a string payload is parsed as JSON
    // first.
    if (payload.isObject()) {
        parseData(reply.object, scale);
    } else if (payload.isString()) {
        LOG_TRACE("%s", qUtf8Printable(payload.toString()));
        QJsonParseError error;
        const QJsonDocument inner = QJsonDocument::fromJson(payload.toString().toUtf8(), &error);
        if (inner.isObject())
            parseData(inner.object(), scale);
        else
            LOG_ERROR("error.error = %d, errorString = %s", int(error.error),
                      qUtf8Printable(error.errorString()));
    } else {
        LOG_ERROR("Unknown data type.");
    }
    // This is reached on every path past readSucceeded(), including after parse failures and
    // unknown types.
    emit uploadImageErrorSignal(CloudReply::Success);
}

void RecognizeNewRequestProc::parseData(const QJsonObject &result, double scale)
{
    LOG_TRACE("words_result_num = %d", result.value(QStringLiteral("words_result_num")).toInt());
    QList<RecognizeImageData> list;
    const QJsonValue words = result.value(QStringLiteral("words_result"));
    const QJsonValue data = result.value(QStringLiteral("data"));
    // words_result at the top level wins. Otherwise data.wordsResult is read with code types; if
    // neither exists, an empty list is still emitted.
    if (words.isArray())
        list = elements(words.toArray(), scale, false);
    else if (data.isObject() && data.toObject().value(QStringLiteral("wordsResult")).isArray())
        list = elements(data.toObject().value(QStringLiteral("wordsResult")).toArray(), scale, true);
    emit newLabelFromImageSignal(QVariant::fromValue(list));
}
