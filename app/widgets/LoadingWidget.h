#pragma once

#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

// A large loading page with a close button and a big animation that runs
// while the page is shown. What closing means is its owner's choice.
class LoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingWidget(QWidget *parent = nullptr);
    QMovie *movie() const { return m_movie; }

signals:
    void onCloseBtnClickedSignal();

private slots:
    void on_closeBtn_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setupUi();

    QLabel *m_gif = nullptr;
    QMovie *m_movie = nullptr;
};
