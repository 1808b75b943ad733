#include "PrintRender.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "Log.h"
#include "PrintScene.h"

PrintRender *PrintRender::getInstance()
{
    static PrintRender instance;
    return &instance;
}

bool PrintRender::isPrinting() const
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    bool printing = false;
    return context && context->getBool("printing", &printing) && printing;
}

void PrintRender::stopPrinting()
{
    LOG_TRACE("%s", "stop asked");
}

void PrintRender::findPrintParam(QObject *scene)
{
    m_params.remove(scene);
}

void PrintRender::initData(int record, const QString &id, const QString &xml, double, double,
                           const QVariant &param)
{
    m_record = record;
    m_documentId = id;
    m_documentText = xml;
    PrintScene::getInstance()->setDocument(id, xml);
    Q_UNUSED(param)
}

void PrintRender::fastPrintInitData(const QString &id, const QString &xml, const QVariant &)
{
    m_record = 1;
    m_documentId = id;
    m_documentText = xml;
    PrintScene::getInstance()->setDocument(id, xml);
}

void PrintRender::loadDatabaseFinishedSlot(const QString &id, const QString &filename)
{
    LOG_TRACE("id = %s, filename = %s", qUtf8Printable(id), qUtf8Printable(filename));
}
