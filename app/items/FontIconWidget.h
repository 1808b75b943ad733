#pragma once

#include <QWidget>

class FontIconView;
class OfflineWidget;
class QStackedWidget;
class QVBoxLayout;

// The floating icon picker: the program folder's picker page in a web view,
// or the offline page when the page cannot be shown. It hides itself when
// another window becomes active.
class FontIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontIconWidget(QWidget *parent = nullptr);

    // The picker page with the user's language in its "type" query.
    static QString pickerUrl();

    void refreshWidget();
    FontIconView *view() const { return m_view; }
    QStackedWidget *pages() const { return m_pages; }
    bool hideArmed() const { return m_hideArmed; }

public slots:
    void loadFinishedSlot(bool ok);
    void networkStateChangeSlot(bool state);
    void refreshSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void loadPage();

    QStackedWidget *m_pages = nullptr;
    QVBoxLayout *m_viewLayout = nullptr;
    OfflineWidget *m_offline = nullptr;
    FontIconView *m_view = nullptr;
    bool m_hideArmed = false;
    bool m_arming = false;
};
