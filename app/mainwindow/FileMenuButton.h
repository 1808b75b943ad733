#pragma once

#include <QList>
#include <QToolButton>

class CCustomMenu;
class QAction;
class QActionGroup;

// The tool bar's File button: it owns the File menu and its Save As, Recent
// Open and Help sub-menus. Choosing an entry reports its command code; a
// recent entry is reported as the action, whose data is the file path.
class FileMenuButton : public QToolButton
{
    Q_OBJECT
public:
    explicit FileMenuButton(QWidget *parent = nullptr);
    ~FileMenuButton() override;

    CCustomMenu *fileMenu() const { return m_fileMenu; }
    CCustomMenu *saveAsMenu() const { return m_saveAsMenu; }
    CCustomMenu *recentMenu() const { return m_recentMenu; }
    CCustomMenu *helpMenu() const { return m_helpMenu; }
    // The rows that stand for the three sub-menus inside the File menu.
    QAction *saveAsRow() const { return m_saveAsRow; }
    QAction *recentRow() const { return m_recentRow; }
    QAction *helpRow() const { return m_helpRow; }
    // The entry of that object name in any of the menus, or null.
    QAction *entry(const QString &objectName) const;

    Q_INVOKABLE void setEnable(int actionId, bool enabled);
    // Replaces the recent sub-menu's entries; the old ones stay their owner's.
    void setRecentActions(const QList<QAction *> &entries);
    void setRecentMenuWidth(int width);
    bool isSaveEnabled() const;

signals:
    void onTitleLeftTriggeredSignal(int code);
    void onRecentOpenSignal(QAction *entry);

public slots:
    void leftBtnClicked();
    void fileMenuTriggered(QAction *action);
    bool clickFirstGradeTriggered(QAction *action);

protected:
    void changeEvent(QEvent *event) override;

private:
    QAction *addEntry(QActionGroup *group, const char *objectName, int code);
    void buildMenus();
    void fillFileMenu();
    void retranslate();
    void applyMenuWidths();
    bool takeSubMenuRow(QMenu *menu, int code);

    CCustomMenu *m_fileMenu = nullptr;
    CCustomMenu *m_saveAsMenu = nullptr;
    CCustomMenu *m_recentMenu = nullptr;
    CCustomMenu *m_helpMenu = nullptr;
    QActionGroup *m_mainGroup = nullptr;
    QActionGroup *m_saveAsGroup = nullptr;
    QActionGroup *m_recentGroup = nullptr;
    QActionGroup *m_helpGroup = nullptr;
    QAction *m_saveAsRow = nullptr;
    QAction *m_recentRow = nullptr;
    QAction *m_helpRow = nullptr;
};
