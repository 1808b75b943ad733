#include "AppContextLoader.h"
#include "CrashHandler.h"
#include "HostWidget.h"
#include "IApplicationContext.h"
#include "IHostProbeService.h"
#include "IOManager.h"
#include "Log.h"
#include "MainWidget.h"
#include "OEMManager.h"
#include "OptionManager.h"
#include "StartupSupport.h"
#include "TerminationWatcher.h"
#include "WebPageSetup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QMessageBox>

namespace {

void logMachine()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return;
    auto *probe = static_cast<IHostProbeService *>(context->QueryService("getHostProbeServiceInterface"));
    if (probe)
        writeLog(1, LogLevel::Error, "main", 110, "systemVersion = %s, systemType = %s, MacAddress = %s",
                 probe->getOsVersion(), probe->getSystemType(), probe->getMacAddress());
}

// Shows the maker's notice and then keeps an event loop without any window,
// until the process is asked to end.
int runAboutOnly(QApplication &app)
{
    app.setQuitOnLastWindowClosed(false);
    auto *box = new QMessageBox(QMessageBox::NoIcon, "copyright",
                                QCoreApplication::translate("main", "Tessra label designer, by %1.")
                                    .arg(OEMManager::instance()->getServiceProvider()),
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return app.exec();
}

// A later start gives its label documents to the running instance; answers
// whether it gave any, and so has nothing left to do.
bool handOverArguments(HostWidget &host)
{
    MainWidget *main = host.mainWidget();
    host.hide();
    int handedOver = 0;
    const QStringList given = QCoreApplication::arguments();
    const QStringList arguments = startArguments();
    for (int i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        writeLog(1, LogLevel::Trace, "main", 153, "filename = %s", given.at(i).toUtf8().constData());
        if (!argument.toLower().contains(".tsr"))
            continue;
        argument.replace('\\', '/');
        if (main->writeSharedMemory(argument))
            ++handedOver;
    }
    if (handedOver == 0) {
        host.show();
        return false;
    }
    host.hide();
    host.onClose();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    CrashHandler::install(CrashHandler::defaultDumpFolder(), logConfig().path);
    WebPageSetup::prepareApplication();
    QApplication app(argc, argv);
    TerminationWatcher termination;
    // The locale codec stays the system's UTF-8: a Chinese code page would
    // corrupt every non-ASCII file name here.

    // A later instance shares the running one's log and must leave it alone.
    if (!MainWidget::isAnotherInstanceRunning())
        removePreviousLog();
    AppContextLoader::instance()->load();
    WebPageSetup::install();

    QCommandLineParser parser;
    const QCommandLineOption aboutOnly("c");
    parser.addOption(aboutOnly);
    parser.process(app);
    if (parser.isSet(aboutOnly))
        return runAboutOnly(app);

    // Document paths given relative to where the program was started.
    rememberStartArguments();
    logMachine();
    OptionManager::instance()->setLanguage(IOManager::instance()->readOptionConfig().language);
    QFontDatabase::addApplicationFont(":/font/fontawesome-webfont.ttf");
    QFont::insertSubstitution("Microsoft YaHei", "WenQuanYi Micro Hei");
    QFont font("Microsoft YaHei");
    font.setPixelSize(14);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(":/pcicon/Tessra.ico"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    loadStyleSheet(":/qss/default.qss");

    HostWidget host;
    host.show();
    if (host.mainWidget()->initSharedMemory() && handOverArguments(host))
        return 0;
    if (argc > 1)
        host.mainWidget()->startOpenArgumentsTimer();
    const int result = app.exec();

    AppContextLoader::instance()->unload();
    AppContextLoader::destroyInstance();
    return result;
}
