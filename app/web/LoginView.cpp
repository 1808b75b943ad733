/*
 * Answers the sign-in page's calls: dispatch runs the handler that the methods table pairs with
 * the called name. The title goes out as titleTextChangedSignal. Account data is stored before
 * closeSignal. A non-empty address is opened through OpenUrlService. The title background map goes
 * out through UserLoginDataProc's signal.
 */
#include "LoginView.h"

#include "OpenUrlService.h"
#include "UserLoginDataProc.h"

#include <QDebug>
#include <QUrl>

namespace {

void getTitleText(LoginView &view, const QVariantList &arguments)
{
    QString title;
    BaseCefView::readText(arguments, title);
    // Emitted even when readText fails, in which case the title is empty.
    emit view.titleTextChangedSignal(title);
}

void getUserLoginData(LoginView &view, const QVariantList &arguments)
{
    qDebug() << arguments.size();
    QVariantMap map;
    if (!BaseCefView::readMapInPlace(arguments, map))
        return;
    UserLoginDataProc::getInstance().setUserLoginData(map);
    emit view.closeSignal();
}

void openWebUrl(LoginView &, const QVariantList &arguments)
{
    QVariantMap map;
    if (!BaseCefView::readMapInPlace(arguments, map))
        return;
    const QString url = map.value("url").toString();
    if (!url.isEmpty())
        OpenUrlService::openUrl(QUrl(url));
}

void changeTitleBg(LoginView &, const QVariantList &arguments)
{
    emit UserLoginDataProc::getInstance().loginViewTitleChangeSignal(BaseCefView::invokeMethodParamToMap(arguments));
}

const BaseCefView::PageMethod<LoginView> methods[] = {
    {"getTitleText", getTitleText},
    {"getUserLoginData", getUserLoginData},
    {"openWebUrl", openWebUrl},
    {"changeTitleBg", changeTitleBg},
};

} // namespace

LoginView::LoginView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void LoginView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    dispatch(*this, methods, method, arguments);
}
