/*
 * Answers the personal-centre page's calls through the methods table and dispatch. Account data
 * either updates the stored record or replaces it and reports a fresh sign-in. Sign-out is
 * announced before closeSignal. A sign-in request is only passed on as loginSignal.
 */
#include "ModifyinfoView.h"

#include "IOManager.h"
#include "ModelDialogExecProc.h"
#include "UserLoginDataProc.h"

#include <QDebug>

namespace {

// A whole session replaces the record: the same one again is an update, any
// other a new sign-in. Without one only the other fields change.
void getUserLoginData(ModifyinfoView &, const QVariantList &arguments)
{
    qDebug() << arguments.size();
    QVariantMap map;
    if (!BaseCefView::readMapInPlace(arguments, map))
        return;
    const QString token = map.value("token").toString();
    const QString machineCode = map.value("maccode").toString();
    // This is read before setUserLoginData, so the comparison is with the record as it stood
    // before this call. The same token and maccode give updateUserInfoSignal; a new token gives
    // loginSucceedSignal.
    const UserInfo stored = IOManager::instance()->getUserInfo();
    UserLoginDataProc &account = UserLoginDataProc::getInstance();
    // An empty or missing value of either kind counts as no session.
    if (token.isEmpty() || machineCode.isEmpty()) {
        account.updateUserLoginData(map);
        emit account.updateUserInfoSignal();
        return;
    }
    account.setUserLoginData(map);
    if (token == stored.token && machineCode == stored.maccode)
        emit account.updateUserInfoSignal();
    else
        emit ModelDialogExecProc::getInstance().loginSucceedSignal();
}

void logoutUser(ModifyinfoView &view, const QVariantList &)
{
    // The logout is announced before the dialog is asked to close.
    emit UserLoginDataProc::getInstance().logoutSignal();
    emit view.closeSignal();
}

const BaseCefView::PageMethod<ModifyinfoView> methods[] = {
    {"getUserLoginData", getUserLoginData},
    {"logoutUser", logoutUser},
    {"loginUser", [](ModifyinfoView &, const QVariantList &) { emit UserLoginDataProc::getInstance().loginSignal(); }},
    // The session travels over the bridge, never in the page address.
    {"getTokenCode", [](ModifyinfoView &view, const QVariantList &) { view.setTokenCode("ModifyinfoView"); }},
};

} // namespace

ModifyinfoView::ModifyinfoView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void ModifyinfoView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    dispatch(*this, methods, method, arguments);
}

void ModifyinfoView::onQCefQueryRequest(const QCefQuery &query)
{
    answerQueryWithMessageBox(query);
}

void ModifyinfoView::onQCefUrlRequest(const QString &url)
{
    showUrlRequestMessageBox(url);
}
