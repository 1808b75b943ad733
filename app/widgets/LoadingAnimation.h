#pragma once

#include <QWidget>

class QLabel;
class QMovie;

// A small frameless window with a spinning picture and "Loading...", placed by
// its owner over a preview that is being rendered. Hidden until start().
class LoadingAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingAnimation(QWidget *parent = nullptr);
    ~LoadingAnimation() override;

    void start();
    void stop();
    QMovie *movie() const { return m_movie; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_gif = nullptr;
    QLabel *m_text = nullptr;
    QMovie *m_movie = nullptr;
};
