#include "PrintScene.h"

#include "IOManager.h"
#include "PaperItem.h"

PrintScene *PrintScene::getInstance()
{
    static PrintScene *instance = new PrintScene;
    return instance;
}

void PrintScene::setDocument(const QString &key, const QString &xml)
{
    delete m_paper;
    m_paper = new PaperItem;
    m_paper->setProperty("isPreview", true);
    m_paper->setPaperProperty(IOManager::instance()->parsePaperProperty(xml));
    addItem(m_paper);
    m_key = key;
}
