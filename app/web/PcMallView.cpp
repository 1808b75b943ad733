/*
 * Takes the shop page's account data. It always stores the data, then emits macCodeSignal when the
 * data carries a token and logoutSignal when it does not.
 */
#include "PcMallView.h"

#include "UserLoginDataProc.h"

#include <QDebug>

namespace {

void getUserLoginData(PcMallView &, const QVariantList &arguments)
{
    qDebug() << arguments.size();
    QVariantMap map;
    if (!BaseCefView::readMapInPlace(arguments, map))
        return;
    UserLoginDataProc &account = UserLoginDataProc::getInstance();
    account.setUserLoginData(map);
    // A map without "token" is still stored first, and then leads to logoutSignal.
    if (!map.value("token").toString().isEmpty())
        emit account.macCodeSignal();
    else
        emit account.logoutSignal();
}

const BaseCefView::PageMethod<PcMallView> methods[] = {
    {"getUserLoginData", getUserLoginData},
};

} // namespace

PcMallView::PcMallView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void PcMallView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    dispatch(*this, methods, method, arguments);
}
