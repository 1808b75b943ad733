#include "OptionManager.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTranslator>

OptionManager *OptionManager::instance()
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    static OptionManager *manager = new OptionManager;
    return manager;
}

OptionManager::OptionManager() : QObject(nullptr) {}

QString OptionManager::programTranslationFolder()
{
    return QCoreApplication::applicationDirPath();
}

void OptionManager::removeTranslator(QTranslator *&slot)
{
    if (!slot)
        return;
    QCoreApplication::removeTranslator(slot);
    delete slot;
    slot = nullptr;
}

// A file that does not load still leaves an installed, empty translator, so a
// missing file simply translates nothing.
QTranslator *OptionManager::installTranslator(const QString &fileName, const QString &folder)
{
    auto *translator = new QTranslator(this);
    translator->load(fileName, folder);
    QCoreApplication::installTranslator(translator);
    return translator;
}

void OptionManager::setLanguage(int language)
{
    removeTranslator(m_programTranslator);
    removeTranslator(m_qtTranslator);
    removeTranslator(m_widgetsTranslator);
    if (language != chinese)
        return;
    // The last one installed is asked first: the program's own texts win.
    m_qtTranslator = installTranslator("qt_zh_CN.qm", programTranslationFolder());
    m_widgetsTranslator = installTranslator("widgets.qm", programTranslationFolder());
    m_programTranslator = installTranslator("zh_cn.qm", programTranslationFolder());
}
