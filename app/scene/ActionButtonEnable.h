#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

// Hands each action id of a state map to the widgets that own it: the tool
// bar (setActionEnabled(int, bool)), the left tool column and the file-menu
// button (setEnable(int, bool)) and, for the modified mark of id 4, the centre
// widget (setCurrentTabModified(bool)). The receivers are called by those
// names, so each needs no more than the one method.
class ActionButtonEnable : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEnable READ isEnable WRITE setEnable NOTIFY onEnableChanged)
    Q_PROPERTY(bool isVisable READ isVisable WRITE setVisable NOTIFY onVisableChanged)

public:
    explicit ActionButtonEnable(QObject *parent = nullptr);

    void setUiObjects(QWidget *toolBar, QWidget *leftMenu, QWidget *fileMenuButton, QWidget *centerWidget);

    bool isEnable() const { return m_isEnable; }
    bool isVisable() const { return m_isVisable; }
    int currentActionId() const { return m_currentActionId; }
    QMap<int, QVariant> lastMap() const { return m_lastMap; }

public slots:
    // Applies the map in ascending id order unless storeOnly is set.
    void setStateChanged(const QMap<int, QVariant> &map, bool storeOnly);
    void setEnable(bool enable);
    void setVisable(bool) {}

signals:
    void onEnableChanged(bool enable);
    void onVisableChanged(bool visible);

private:
    enum Receiver
    {
        FileMenu = 1,
        ToolBar = 2,
        LeftMenu = 4,
        TabMark = 8
    };
    static int receiversOf(int actionId);
    void markCurrentTab(bool modified) const;

    int m_currentActionId = 0;
    bool m_isEnable = true;
    bool m_isVisable = true;
    QPointer<QWidget> m_toolBar;
    QPointer<QWidget> m_leftMenu;
    QPointer<QWidget> m_fileMenuButton;
    QPointer<QWidget> m_centerWidget;
    QMap<int, QVariant> m_lastMap;
};
