#pragma once

#include <QWidget>

class QLabel;
class QPixmap;
class QTimer;

// A window shaped by its picture that cycles through three pictures with a
// "task in progress" text. With auto-hide on it hides itself once its ticks add
// up to three seconds. The user cannot close it.
class SequenceFrame : public QWidget
{
    Q_OBJECT
public:
    explicit SequenceFrame(QWidget *parent = nullptr);
    ~SequenceFrame() override;

    void setAutoHide(bool autoHide);
    bool autoHide() const { return m_autoHide; }
    // Starts the frame timer with the interval in milliseconds and shows the window.
    void start(int interval);
    // Stops the timer, hides the window, and starts over at the first picture.
    void stop();
    // As stop(), and auto-hide on again.
    void reset();

    int frameNumber() const { return m_frame; }
    int elapsed() const { return m_elapsed; }
    bool isRunning() const;

public slots:
    void changePicture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void loadPicture(int frame);

    QLabel *m_label = nullptr;
    QPixmap *m_picture = nullptr;
    QTimer *m_timer = nullptr;
    int m_frame = 0;
    int m_elapsed = 0;
    bool m_autoHide = true;
};
