#pragma once

#include <QList>
#include <QWidget>

class CenterTabWidget;
class NullProWidget;
class QSplitter;
class QStackedWidget;
class Splitter;

// The middle of the main window: the document tabs on the left and, beyond a
// folding splitter handle, the side stack with the property panel of the
// current selection or the empty page.
class CenterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CenterWidget(QWidget *parent = nullptr);
    ~CenterWidget() override;

    CenterTabWidget *tabWidget() const { return m_tabWidget; }
    QStackedWidget *sideStack() const { return m_rightWidget; }
    Splitter *splitter() const { return m_splitterMain; }
    NullProWidget *emptyPage() const { return m_nullPage; }
    QList<int> storedSizes() const { return m_sizes; }

    void addTabButton();
    bool isCurrentTabModified() const;
    int currentTabIconType() const;
    void setCurrentTabName(const QString &name);
    void setTabName(int index, const QString &name);
    Q_INVOKABLE void setCurrentTabModified(bool modified);
    void setCurrentTabIconType(int type);
    void setTabIconType(int index, int type);
    void setPropertyWidget(QWidget *panel);
    void removePropertyWidget(QWidget *panel);
    void setSidePanelVisible(bool visible);

public slots:
    void slotClickedBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void setSizes(const QList<int> &sizes, int arrow);

    Splitter *m_splitterMain = nullptr;
    CenterTabWidget *m_tabWidget = nullptr;
    QSplitter *m_sidePane = nullptr;
    QStackedWidget *m_rightWidget = nullptr;
    NullProWidget *m_nullPage = nullptr;
    QList<int> m_sizes{475, 320};
};
