#include "ModifyinfoView.h"

namespace {

ModifyinfoView::Creator &creator()
{
    static ModifyinfoView::Creator instance;
    return instance;
}

} // namespace

ModifyinfoView::ModifyinfoView(QWidget *parent) : QWidget(parent) {}

void ModifyinfoView::setCreator(Creator make)
{
    creator() = std::move(make);
}

ModifyinfoView *ModifyinfoView::create(const QString &url, QWidget *parent)
{
    return creator() ? creator()(url, parent) : nullptr;
}
