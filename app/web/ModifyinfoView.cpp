#include "ModifyinfoView.h"

ModifyinfoView::ModifyinfoView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}
