/*
 * Runs a Python HTTPS server script as a child process for tests. makeCertificates has the script
 * write certificates, and start launches it with one of them and a record file, then reads the
 * port it prints. requests() reads back what the server handled from that record, one JSON object
 * per line, and clearRequests empties it. script and clearScripts each send one compact JSON line
 * to the server's input and wait for its OK, so they work only after start has succeeded.
 */
#include "TestHttpsServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString python = QStringLiteral("/usr/bin/python3");
const QString serverScript = QStringLiteral(TESSRA_SOURCE_DIR "/tests/common/TestServer.py");

// A value that is not an array yields an empty list for its name, and an array entry that is not a
// string becomes an empty string.
QMap<QString, QStringList> decodedFields(const QJsonObject &object)
{
    QMap<QString, QStringList> fields;
    for (auto it = object.begin(); it != object.end(); ++it) {
        QStringList values;
        for (const QJsonValue &value : it.value().toArray())
            values.append(value.toString());
        fields.insert(it.key(), values);
    }
    return fields;
}

} // namespace

bool TestHttpsServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first header matching the name in any case wins; an empty array when none matches,
// indistinguishable from an empty value.
QByteArray TestHttpsServer::Request::header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

bool TestHttpsServer::makeCertificates(const QString &folder)
{
    QProcess process;
    process.start(python, {serverScript, "--make-certs", folder});
    // True only when the script ends normally with exit code 0 within 30 seconds.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

TestHttpsServer::~TestHttpsServer()
{
    // Kills a server still running and waits up to 5 seconds for it to end.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool TestHttpsServer::start(const QString &folder, const QString &certificate)
{
    // certificate is a base name: its .pem and .key inside folder are passed, and the record file
    // lies beside them.
    m_recordFile = folder + "/" + certificate + "-requests.jsonl";
    m_process.start(python, {serverScript, "--cert", folder + "/" + certificate + ".pem", "--key",
                             folder + "/" + certificate + ".key", "--record", m_recordFile});
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    // Waits up to 15 seconds for a first whole line; fails at once if the process has ended.
    while (clock.elapsed() < 15000 && !output.contains('\n')) {
        if (!m_process.waitForReadyRead(500) && m_process.state() == QProcess::NotRunning)
            return false;
        output += m_process.readAllStandardOutput();
    }
    // The line must read "PORT n", e.g. "PORT 43211\n" gives 43211; other text, or a port not
    // above zero, fails the start.
    if (!output.startsWith("PORT "))
        return false;
    m_port = output.mid(5).trimmed().toInt();
    return m_port > 0;
}

QByteArray TestHttpsServer::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path).toLatin1();
}

QList<TestHttpsServer::Request> TestHttpsServer::requests() const
{
    QList<Request> result;
    QFile file(m_recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        // Blank or unparsable lines, such as the empty piece after the final newline, give an
        // empty object and are skipped.
        if (entry.isEmpty())
            continue;
        Request request;
        request.method = entry.value("method").toString();
        request.path = entry.value("path").toString();
        for (const QJsonValue &header : entry.value("headers").toArray()) {
            const QJsonArray pair = header.toArray();
            // The record holds each header as a two-element array of name and value.
            request.headers.append({pair.at(0).toString().toUtf8(), pair.at(1).toString().toUtf8()});
        }
        request.body = QByteArray::fromBase64(entry.value("body").toString().toLatin1());
        request.form = decodedFields(entry.value("form").toObject());
        request.query = decodedFields(entry.value("query").toObject());
        result.append(request);
    }
    return result;
}

void TestHttpsServer::clearRequests() const
{
    QFile file(m_recordFile);
    // Opening with Truncate empties the record; the file closes when it leaves scope.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TestHttpsServer::command(const QByteArray &line)
{
    if (m_process.state() != QProcess::Running)
        return false;
    // Discards older output so that an earlier OK is not taken as this command's answer.
    m_process.readAllStandardOutput();
    m_process.write(line + '\n');
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (clock.elapsed() < 10000 && !output.contains("OK\n")) {
        if (!m_process.waitForReadyRead(500) && m_process.state() != QProcess::Running)
            return false;
        output += m_process.readAllStandardOutput();
    }
    return output.contains("OK\n");
}

bool TestHttpsServer::script(const QString &method, const QString &path, const QList<Reply> &replies)
{
    QJsonArray list;
    for (const Reply &reply : replies) {
        QJsonObject headers;
        for (const auto &header : reply.headers)
            headers.insert(QString::fromUtf8(header.first), QString::fromUtf8(header.second));
        QJsonObject entry{{"status", reply.status},
                          {"body_base64", QString::fromLatin1(reply.body.toBase64())},
                          {"headers", headers},
                          {"delay_ms", reply.delayMs}};
        // Each mode adds one flag; a generated reply also carries its kind, its size as a JSON
        // number and whether to declare the length.
        if (reply.mode == Reply::Mode::Hold)
            entry.insert("hold", true);
        if (reply.mode == Reply::Mode::Drop)
            entry.insert("drop", true);
        if (reply.mode == Reply::Mode::Generated)
            entry.insert("generate",
                         QJsonObject{{"kind", reply.generated == Reply::Generated::Json ? "json" : "bytes"},
                                     {"size", double(reply.generatedBytes)},
                                     {"declare", reply.declareLength}});
        list.append(entry);
    }
    // The replies are sent in the order given for this method and path.
    const QJsonObject line{{"method", method}, {"path", path}, {"replies", list}};
    return command(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

bool TestHttpsServer::script(const QString &method, const QString &path, const QByteArray &jsonBody, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = jsonBody;
    return script(method, path, {reply});
}

bool TestHttpsServer::clearScripts()
{
    return command(QByteArrayLiteral("{\"clear\": true}"));
}
