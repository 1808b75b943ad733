// Saves and exports a label into a folder where writing fails, and reports
// what the window shows afterwards as one JSON line. "fsize" limits the size
// of files this process may write (a full disk); "plain" changes nothing, for
// a folder the caller made unwritable.
#include "AppWindows.h"
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "FileChooser.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "MainWidget.h"
#include "MessageWidget.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

QJsonArray g_messages;

void answerMessages()
{
    MessageWidget *box = MessageWidget::instance();
    if (!box->isVisible())
        return;
    const auto *label = box->findChild<QLabel *>();
    g_messages.append(label ? label->text() : QString());
    box->done(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    MainWidget window;
    mainWidgetInstance = &window;
    AppWindows::setMainWindow(&window);
    window.resize(1400, 900);
    window.newLabelToolButtonClickedSlot(PaperProperty());
    window.setActionStateChanged({{4, true}});
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, &answerMessages);
    answers.start(5);

    if (mode == "fsize") {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    QString target = folder + "/label.tsr";
    FileChooser::setSaveAnswer([&target](const QString &, const QString &, const QString &) { return target; });
    QJsonObject report;
    report["saved"] = window.action_save_triggered();
    report["modified"] = window.isTabModified(1);
    report["title"] = window.tabTitles().value(1);
    report["path"] = window.documentPaths().value(0);
    report["recent"] = IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles()).size();
    target = folder + "/shot";
    window.action_saveaspng_triggered();
    window.action_saveasjpg_triggered();
    window.action_saveaspdf_triggered();
    report["messages"] = g_messages;
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    GraphicsScene::setCurrentScene(nullptr);
    return 0;
}
