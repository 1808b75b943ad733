#include "MainWidget.h"

namespace {
MainWidget *mainWidgetInstance = nullptr;
}

MainWidget::MainWidget(QWidget *parent) : QWidget(parent)
{
    if (!mainWidgetInstance)
        mainWidgetInstance = this;
}

MainWidget::~MainWidget()
{
    if (mainWidgetInstance == this)
        mainWidgetInstance = nullptr;
}

MainWidget *MainWidget::instance()
{
    return mainWidgetInstance;
}
