#include "PrintManagement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QVBoxLayout>

PrintManagement::PrintManagement(QWidget *parent) : QDialog(parent)
{
    setObjectName("PrintManagement");
    resize(900, 600);
    m_layout = new QVBoxLayout(this);
    m_fileLabel = new QLabel(this);
    m_fileLabel->setTextFormat(Qt::PlainText);
    m_layout->addWidget(m_fileLabel);
}

void PrintManagement::addPreviewView(QGraphicsView *view)
{
    if (view)
        m_layout->addWidget(view, 1);
}

void PrintManagement::setOutputFilePath(const QString &name, const QString &text)
{
    m_outputName = name;
    m_fileLabel->setText(text);
}

void PrintManagement::restoreAfterPrint()
{
    if (!isEnabled())
        setEnabled(true);
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void PrintManagement::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit onCloseSignal(this);
}

void PrintManagement::reject()
{
    emit onCloseSignal(this);
}
