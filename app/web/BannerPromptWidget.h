#pragma once

#include "NoticeData.h"

#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QPushButton;

// A thin strip over the top edge of its parent window showing one notice as
// endlessly scrolling text; a press opens the notice's address in the browser.
// A system notice (3) displaces a normal one (2); nothing displaces a system
// notice until the banner is closed.
class BannerPromptWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BannerPromptWidget(QWidget *parent = nullptr);

    void setNotice(const NoticeData &notice);
    void startScroll();
    void stopScroll();
    bool isLinkNotice() const;
    // Over the parent's top edge, as wide as the parent.
    void placeOverParent();

    const NoticeData &notice() const { return m_notice; }
    QLabel *textLabel() const { return m_text; }
    QPropertyAnimation *animation() const { return m_animation; }
    QPushButton *closeButton() const { return m_close; }

public slots:
    void closeSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslateUi();

    QPushButton *m_close = nullptr;
    NoticeData m_notice;
    QString m_displayText;
    QPropertyAnimation *m_animation = nullptr;
    QLabel *m_text = nullptr;
};
