/*
 * Carries a page's request text and id to the view, and the view's answer back; the id is sent
 * with the answer so it can be matched to its request.
 */
#pragma once

#include <QString>

// A page's query and the view's answer to it.
class QCefQuery
{
public:
    QCefQuery() = default;
    QCefQuery(const QString &request, qint64 id) : m_request(request), m_id(id) {}

    const QString &request() const { return m_request; }
    qint64 id() const { return m_id; }
    // The error is zero when only success and response are given.
    void setResponseResult(bool success, const QString &response, int error = 0)
    {
        m_success = success;
        m_response = response;
        m_error = error;
    }
    bool success() const { return m_success; }
    const QString &response() const { return m_response; }
    int error() const { return m_error; }

private:
    QString m_request;
    qint64 m_id = 0;
    bool m_success = false;
    QString m_response;
    int m_error = 0;
};
