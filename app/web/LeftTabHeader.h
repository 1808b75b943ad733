#pragma once

#include <QList>
#include <QListWidget>

class LeftTabItem;

// The home page's vertical tab list: a separator row and six entries. The
// four page tabs (0, 1, 3, 4) take the highlight when clicked; Feedback (5)
// and Option (6) are actions, after which the highlight returns to the page
// tab once the event loop has turned. Every click is reported by index.
class LeftTabHeader : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kNoTab = 7;

    explicit LeftTabHeader(QWidget *parent = nullptr);

    QListWidgetItem *addSeparator();
    QListWidgetItem *insertTab(QListWidgetItem *after, const QString &picture, const QString &text);
    QListWidgetItem *appendTab(const QString &picture, const QString &text);
    QListWidgetItem *addHeading(const QString &text);
    void selectTab(int index);
    int currentIndex() const;
    void reselectCurrent();

    QListWidgetItem *tabItem(int index) const;
    LeftTabItem *tabWidget(int index) const;

signals:
    void tabChangedItemSignal(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Tab;
    static const Tab *tabOf(int index);
    int indexOf(const QListWidgetItem *item) const;
    QListWidgetItem *placeRow(int row, LeftTabItem *widget, const QSize &sizeHint);
    void clickItem(QListWidgetItem *item);
    void showLook(int index, bool highlighted);

    QListWidgetItem *m_separator = nullptr;
    QListWidgetItem *m_tabs[kNoTab] = {};
    QListWidgetItem *m_current = nullptr;
    QList<QListWidgetItem *> m_created;
};
