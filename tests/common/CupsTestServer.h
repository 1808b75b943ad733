#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

// A private cupsd for printing tests: its own ServerRoot, spool, cache, state
// and log folders in a temporary folder, listening only on a Unix socket
// there, with FileDevice Yes so queues can print into files. CUPS_SERVER
// points this process (and the lpadmin it runs) at it; set it up before the
// first CUPS call of the process, since libcups reads the server once.
//
//   CupsTestServer cups;
//   QVERIFY2(cups.start(), qPrintable(cups.errorText()));
//   cups.addQueue("HX-T1", CupsTestServer::ppd("Tessra", "HX-T1", 203));
class CupsTestServer
{
public:
    CupsTestServer() { m_folder.setAutoRemove(true); }
    ~CupsTestServer() { stop(); }
    CupsTestServer(const CupsTestServer &) = delete;
    CupsTestServer &operator=(const CupsTestServer &) = delete;

    static bool isAvailable()
    {
        return QFile::exists(cupsdPath()) && !QStandardPaths::findExecutable("lpadmin", {"/usr/sbin"}).isEmpty();
    }

    QString socketPath() const { return m_folder.path() + "/cups.sock"; }
    QString folder() const { return m_folder.path(); }
    QString errorText() const { return m_error; }
    // What cupsd wrote to its error log.
    QString errorLogText() const { return errorLog(); }

    bool start()
    {
        if (!isAvailable())
            return fail("cupsd or lpadmin is missing (packages cups-daemon, cups-client)");
        for (const char *sub : {"conf", "spool", "cache", "state", "log", "tmp", "out"})
            QDir().mkpath(m_folder.path() + "/" + sub);
        QFile::setPermissions(m_folder.path() + "/spool", QFile::Permissions(0x7777));
        QFile::setPermissions(m_folder.path() + "/tmp", QFile::Permissions(0x7777));
        if (!prepareServerBin())
            return fail("cannot prepare the filter folder");
        writeFile("conf/cupsd.conf", cupsdConf());
        writeFile("conf/cups-files.conf", cupsFilesConf());
        qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(cupsdPath(), {"-f", "-c", m_folder.path() + "/conf/cupsd.conf", "-s",
                                     m_folder.path() + "/conf/cups-files.conf"});
        if (!m_daemon.waitForStarted(5000))
            return fail("cupsd did not start");
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (m_daemon.state() != QProcess::Running)
                return fail("cupsd ended: " + QString::fromLocal8Bit(m_daemon.readAll()) + errorLog());
            if (QFile::exists(socketPath()) && run("lpstat", {"-r"}).contains("is running"))
                return true;
            QThread::msleep(50);
        }
        return fail("cupsd did not answer on its socket" + errorLog());
    }

    void stop()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(2000);
        }
    }

    // While one lives, cupsd is stopped: a job's hand-over to it waits, so the
    // job is still running whatever the load. It carries on when this goes.
    class Paused
    {
    public:
        explicit Paused(CupsTestServer &server) : m_pid(server.m_daemon.processId())
        {
            if (m_pid > 0)
                ::kill(pid_t(m_pid), SIGSTOP);
        }
        ~Paused()
        {
            if (m_pid > 0)
                ::kill(pid_t(m_pid), SIGCONT);
        }
        Paused(const Paused &) = delete;
        Paused &operator=(const Paused &) = delete;
        bool holds() const { return m_pid > 0; }

    private:
        qint64 m_pid;
    };

    // A queue printing into a file of the server's folder, with the PPD text;
    // without one the queue is raw (no make and model, no resolution).
    bool addQueue(const QString &name, const QString &ppdText = QString())
    {
        const QString device = "file://" + m_folder.path() + "/out/" + name + ".prn";
        QStringList arguments{"-p", name, "-E", "-v", device};
        if (!ppdText.isEmpty()) {
            const QString ppdPath = m_folder.path() + "/" + name + ".ppd";
            QFile ppdFile(ppdPath);
            if (!ppdFile.open(QIODevice::WriteOnly) || ppdFile.write(ppdText.toLatin1()) < 0)
                return fail("cannot write " + ppdPath);
            ppdFile.close();
            arguments << "-P" << ppdPath;
        }
        run("lpadmin", arguments, &m_lastExit);
        if (m_lastExit != 0)
            return fail("lpadmin failed for " + name + ": " + m_lastOutput);
        return true;
    }

    bool removeQueue(const QString &name)
    {
        run("lpadmin", {"-x", name}, &m_lastExit);
        return m_lastExit == 0 || fail("lpadmin -x failed for " + name + ": " + m_lastOutput);
    }

    // The options a queue offers, as lpoptions lists them (its defaults).
    QByteArray queueOptions(const QString &name) { return run("lpoptions", {"-p", name, "-l"}); }
    QByteArray printersConf() const
    {
        QFile file(m_folder.path() + "/conf/printers.conf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A PPD for a make and model; resolution 0 leaves the Resolution option out
    // (cupsd then still reports a default of its own).
    static QString ppd(const QString &manufacturer, const QString &model, int resolution)
    {
        QString text = QString("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                               "*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"%1\"\n*Product: \"(%2)\"\n"
                               "*ModelName: \"%1 %2\"\n*ShortNickName: \"%1 %2\"\n*NickName: \"%1 %2\"\n"
                               "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
                               "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
                               "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
                               "*OpenUI *PageSize: PickOne\n*DefaultPageSize: Label\n"
                               "*PageSize Label/40 x 30 mm: \"<</PageSize[113 85]>>setpagedevice\"\n"
                               "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: Label\n"
                               "*PageRegion Label/40 x 30 mm: \"<</PageSize[113 85]>>setpagedevice\"\n"
                               "*CloseUI: *PageRegion\n*DefaultImageableArea: Label\n"
                               "*ImageableArea Label/40 x 30 mm: \"0 0 113 85\"\n"
                               "*DefaultPaperDimension: Label\n*PaperDimension Label/40 x 30 mm: \"113 85\"\n")
                           .arg(manufacturer, model);
        if (resolution > 0)
            text += QString("*OpenUI *Resolution/Resolution: PickOne\n*DefaultResolution: %1dpi\n"
                            "*Resolution %1dpi/%1 DPI: \"<</HWResolution[%1 %1]>>setpagedevice\"\n"
                            "*CloseUI: *Resolution\n")
                        .arg(resolution);
        return text;
    }

    // A PPD whose queue passes PDF through untouched, so the queue's file
    // holds the PDF that the program sent.
    static QString pdfPpd(const QString &manufacturer, const QString &model, int resolution)
    {
        return ppd(manufacturer, model, resolution) + "*cupsFilter: \"application/pdf 0 passthrough\"\n";
    }

    QString outputPath(const QString &queue) const { return m_folder.path() + "/out/" + queue + ".prn"; }
    QByteArray output(const QString &queue) const
    {
        QFile file(outputPath(queue));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void removeOutput(const QString &queue) const { QFile::remove(outputPath(queue)); }

    // Jobs of the queue that cupsd has finished (completed, cancelled or aborted).
    int finishedJobs(const QString &queue) { return jobLines(queue, "completed"); }
    int pendingJobs(const QString &queue) { return jobLines(queue, "not-completed"); }
    // Until the queue has finished `count` jobs in all and holds none.
    bool waitForFinishedJobs(const QString &queue, int count, int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            if (finishedJobs(queue) >= count && pendingJobs(queue) == 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

private:
    int jobLines(const QString &queue, const char *which)
    {
        const QByteArray lines = run("lpstat", {"-W", which, "-o", queue}).trimmed();
        return lines.isEmpty() ? 0 : lines.count('\n') + 1;
    }

    static QString cupsdPath() { return "/usr/sbin/cupsd"; }

    QByteArray run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        const QString path = QStandardPaths::findExecutable(program, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
        process.start(path, arguments);
        process.waitForFinished(10000);
        const QByteArray output = process.readAll();
        m_lastOutput = QString::fromLocal8Bit(output);
        if (exitCode)
            *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return output;
    }

    // The system's helper programs beside two filters of our own that copy the
    // job as it is: "passthrough" for the PDF queues, and a stand-in for the
    // decompression filter that cupsd puts before raw jobs (the filters come
    // with the full "cups" package, which the tests do without). Filters run
    // as cupsd's own user, so the folder opens for reading.
    bool prepareServerBin()
    {
        const QString root = m_folder.path() + "/serverbin";
        QFile::setPermissions(m_folder.path(), QFile::Permissions(0x7755));
        if (!QDir().mkpath(root + "/filter"))
            return false;
        for (const char *sub : {"backend", "daemon", "notifier", "cgi-bin", "monitor", "driver"})
            if (QFile::exists(QString("/usr/lib/cups/") + sub))
                QFile::link(QString("/usr/lib/cups/") + sub, root + "/" + sub);
        for (const char *name : {"passthrough", "gziptoany"}) {
            writeFile(QString("serverbin/filter/") + name,
                      "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
            if (!QFile::setPermissions(root + "/filter/" + name, QFile::Permissions(0x7755)))
                return false;
        }
        return true;
    }

    QString cupsdConf() const
    {
        return QString("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                       "DefaultShared No\nMaxLogSize 0\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            .arg(socketPath());
    }

    QString cupsFilesConf() const
    {
        const QString root = m_folder.path();
        return QString("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                       "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                       "PageLog %1/log/page_log\nServerBin %1/serverbin\nFileDevice Yes\nSystemGroup root\n")
            .arg(root);
    }

    QString errorLog() const
    {
        QFile file(m_folder.path() + "/log/error_log");
        return file.open(QIODevice::ReadOnly) ? "\n" + QString::fromLocal8Bit(file.readAll()) : QString();
    }

    void writeFile(const QString &relative, const QString &text)
    {
        QFile file(m_folder.path() + "/" + relative);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    bool fail(const QString &text)
    {
        m_error = text;
        return false;
    }

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_error;
    QString m_lastOutput;
    int m_lastExit = 0;
};
