#pragma once

#include <QMap>
#include <QWidget>

class CCustomMenu;
class FontIconWidget;
class QAction;
class QActionGroup;
class QHBoxLayout;
class QToolButton;

// A button of the designer's left tool column: the left part performs the
// button's command, the narrow right part (on the buttons that have one) opens
// a drop-down of kinds or directions. The command code is the dynamic property
// named after the button's object name.
class ListViewToolButton : public QWidget
{
    Q_OBJECT

public:
    ListViewToolButton(const QString &text, const QString &iconPath, QWidget *parent = nullptr);

    void setButtonsBackground(const QString &color);
    void setLeftText(const QString &text);
    void setLeftToolTip(const QString &tip);
    void setRightToolTip(const QString &tip);
    QToolButton *leftButton() const { return m_leftBtn; }
    QToolButton *rightButton() const { return m_rightBtn; }
    // The drop-down the right part opens for a code, or null.
    CCustomMenu *menuForCode(int code) const { return m_menus.value(code); }
    bool isMenuOpen() const { return m_menuOpen; }
    FontIconWidget *iconPicker() const { return m_iconPicker; }
    // The code the widget carries: the property named after its object name.
    static int codeOf(const QObject *object);

signals:
    void onLeftMenuTriggeredSignals(int code);
    void onLeftMenuRightTriggeredSignals(QAction *entry);
    void getMouseisLeaveSignal();

public slots:
    void toolLeftBtnClicked();
    void toolRightBtnClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct EntrySpec;
    struct MenuSpec;
    static const MenuSpec menuSpecs[];

    void setupUi();
    void buildMenus();
    CCustomMenu *buildMenu(const MenuSpec &row);
    void buildReverseMenu();
    static void initEntry(QAction *action, const EntrySpec &entry);
    void retranslateEntries();
    void applyMenuWidths();
    void showIconPicker();

    QHBoxLayout *m_outerLayout = nullptr;
    QHBoxLayout *m_innerLayout = nullptr;
    QToolButton *m_leftBtn = nullptr;
    QToolButton *m_rightBtn = nullptr;
    int m_mode = 1;
    bool m_menuOpen = false;
    FontIconWidget *m_iconPicker = nullptr;
    QMap<int, CCustomMenu *> m_menus;
    QAction *m_reverseAction = nullptr;
    QAction *m_notYetAction = nullptr;
};
