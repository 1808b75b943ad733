/*
 * Routes the enable state of numbered actions to the widgets that show them. setStateChanged
 * stores the map and, unless storeOnly is set, writes each entry through the isEnable property
 * after setting m_currentActionId. setEnable then looks up the receivers of that id and calls each
 * one by method name. Id 4 also marks or unmarks the current tab. States applied before
 * setUiObjects reach no widget, because the null pointers are skipped.
 */
#include "ActionButtonEnable.h"

#include <QTabWidget>
#include <QWidget>
#include <initializer_list>

namespace {

// One row of the routing table: every id it lists goes to the same set of receiver bits.
struct Route
{
    std::initializer_list<int> ids;
    int receivers;
};

} // namespace

ActionButtonEnable::ActionButtonEnable(QObject *parent) : QObject(parent) {}

void ActionButtonEnable::setUiObjects(QWidget *toolBar, QWidget *leftMenu, QWidget *fileMenuButton,
                                      QWidget *centerWidget)
{
    m_toolBar = toolBar;
    m_leftMenu = leftMenu;
    m_fileMenuButton = fileMenuButton;
    m_centerWidget = centerWidget;
}

// A linear search in which the first row holding the id wins. For example, 14 gives FileMenu |
// ToolBar, that is 1 | 2 = 3. An id found in no row gives 0, so setEnable only stores and emits
// for it.
int ActionButtonEnable::receiversOf(int actionId)
{
    // clang-format off
    static const Route routes[] = {
        {{1, 5, 13, 52, 53}, FileMenu},
        {{4}, FileMenu | ToolBar | TabMark},
        {{14, 15}, FileMenu | ToolBar},
        {{4097, 4098, 4099, 4103, 16385, 16386, 16389, 16390, 20481, 20482, 20483, 20484}, ToolBar},
        {{8193, 8203, 12289}, LeftMenu},
    };
    // clang-format on
    for (const Route &route : routes)
        for (int id : route.ids)
            if (id == actionId)
                return route.receivers;
    return 0;
}

void ActionButtonEnable::setStateChanged(const QMap<int, QVariant> &map, bool storeOnly)
{
    // The map is kept even when storeOnly is set, so lastMap always returns the latest map handed
    // in.
    m_lastMap = map;
    if (storeOnly)
        return;
    // QMap iterates in ascending key order.
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        m_currentActionId = entry.key();
        // Writing the property runs setEnable, which reads m_currentActionId, so the id has to be
        // set on the line before.
        setProperty("isEnable", entry.value());
    }
}

void ActionButtonEnable::setEnable(bool enable)
{
    m_isEnable = enable;
    emit onEnableChanged(enable);
    // Receivers that were destroyed turn their QPointer to null and are skipped by the checks
    // below.
    const int receivers = receiversOf(m_currentActionId);
    if ((receivers & FileMenu) && m_fileMenuButton)
        QMetaObject::invokeMethod(m_fileMenuButton, "setEnable", Q_ARG(int, m_currentActionId),
                                  Q_ARG(bool, enable));
    if ((receivers & ToolBar) && m_toolBar)
        QMetaObject::invokeMethod(m_toolBar, "setActionEnabled", Q_ARG(int, m_currentActionId),
                                  Q_ARG(bool, enable));
    if ((receivers & LeftMenu) && m_leftMenu)
        QMetaObject::invokeMethod(m_leftMenu, "setEnable", Q_ARG(int, m_currentActionId), Q_ARG(bool, enable));
    // This is reached only for id 4, the one row carrying TabMark.
    if (receivers & TabMark)
        markCurrentTab(enable);
}

void ActionButtonEnable::markCurrentTab(bool modified) const
{
    // The start page is the first tab and never carries the mark.
    if (!m_centerWidget)
        return;
    // Only the first QTabWidget below the centre widget is looked at; with a single tab, nothing
    // is marked either.
    const auto *tabs = m_centerWidget->findChild<QTabWidget *>();
    if (tabs && tabs->count() > 1 && tabs->currentIndex() != 0)
        QMetaObject::invokeMethod(m_centerWidget, "setCurrentTabModified", Q_ARG(bool, modified));
}
