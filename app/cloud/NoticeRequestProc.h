#pragma once

#include "NoticeData.h"
#include "Singleton.h"

#include <QObject>
#include <QVariantMap>

// Fetches the notice a banner shows: the system notice from the notice server
// first and, when there is none, the normal notice from the cloud service.
// Both wait for a session; only the cloud service gets the token.
class NoticeRequestProc : public QObject, public Singleton<NoticeRequestProc>
{
    Q_OBJECT

public:
    explicit NoticeRequestProc(QObject *parent = nullptr);

    void getSysNotice();
    void getNormalNotice();

    // The replies; userData is the receiving object.
    static int getSysNoticeResult(const char *url, int httpCode, const char *data, void *userData);
    static int getNormalNoticeResult(const char *url, int httpCode, const char *data, void *userData);

signals:
    void showBannerNoticeSignal(NoticeData &data);

private:
    // The reply as a map: {"code" missing} for a failed transfer or no body,
    // empty with ok false when the body is not JSON (logged).
    static QVariantMap readReply(int httpCode, const char *data, bool *ok);
    // The notice of type in a reply; an empty text when there is none.
    static NoticeData noticeOf(int httpCode, const char *data, int type, bool *readable);
};
