#include "FileMenuButton.h"

#include "CCustomMenu.h"

FileMenuButton::FileMenuButton(QWidget *parent) : QToolButton(parent)
{
    m_fileMenu = new CCustomMenu(this);
    m_fileMenu->setObjectName(QStringLiteral("m_fileMenu"));
    m_fileMenu->setFixedWidth(180);
    connect(this, &QToolButton::clicked, this, &FileMenuButton::openFileMenu);
}

void FileMenuButton::openFileMenu()
{
    m_fileMenu->popup(mapToGlobal(rect().bottomLeft()));
}
