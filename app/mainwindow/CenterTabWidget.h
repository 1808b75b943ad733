#pragma once

#include <QList>
#include <QTabWidget>

class TabButtonWidget;

// The tabs of the open label documents behind a fixed "Startup Page". It only
// keeps the tabs' buttons (name, modified mark, icon, close button) and
// announces tab changes and close requests; the main window owns the pages.
class CenterTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit CenterTabWidget(QWidget *parent = nullptr);

    void addTabButton();
    void removeTabButton(int index);
    QString tabName(int index) const;
    bool isCurrentTabModified() const;
    int currentTabIconType() const;
    void setCurrentTabName(const QString &name);
    void setCurrentTabModified(bool modified);
    void setCurrentTabIconType(int type);
    void setTabName(int index, const QString &name);
    void setTabIconType(int index, int type);
    void updateStartPageStyle();

    QWidget *startPage() const { return m_startPage; }
    QList<TabButtonWidget *> tabButtons() const { return m_buttons; }

signals:
    void currentTabChanged(int index);
    void currentTabClosedSignal();

public slots:
    void currentChangedSlot(int index);
    void closeCurrentTab(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    TabButtonWidget *buttonAt(int index) const;
    TabButtonWidget *currentButton() const { return buttonAt(currentIndex()); }

    QWidget *m_startPage = nullptr;
    QList<TabButtonWidget *> m_buttons;
};
