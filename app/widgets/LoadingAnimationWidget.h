#pragma once

#include <QWidget>

class QLabel;
class QMovie;

// An embeddable busy panel: the spinning picture above two lines of text that
// its owner sets. Hidden until start().
class LoadingAnimationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingAnimationWidget(QWidget *parent = nullptr);
    ~LoadingAnimationWidget() override;

    void start();
    void stop();
    void setLoadingText1(const QString &text);
    void setLoadingText2(const QString &text);
    QMovie *movie() const { return m_movie; }

private:
    void setupUi();

    QLabel *m_gif = nullptr;
    QLabel *m_text1 = nullptr;
    QLabel *m_text2 = nullptr;
    QMovie *m_movie = nullptr;
};
