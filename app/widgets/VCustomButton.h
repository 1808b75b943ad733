#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// A white box with a text and an optional picture whose border shows hover,
// press and a selected state: grey for state 0, blue for 1 to 3 (only state 3
// keeps the blue after the mouse leaves), no box of its own for other states.
class VCustomButton : public QWidget
{
    Q_OBJECT
public:
    explicit VCustomButton(QWidget *parent = nullptr);

    void setState(int state);
    int getState() const { return m_state; }
    // A size of 0 x 0 keeps the picture's own size.
    void setIcon(const QString &path, const QSize &size);
    void setText(const QString &text);
    QString text() const;
    void setSpacing(int spacing);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setupUi();
    void applyBody(const QString &body);

    QWidget *m_background = nullptr;
    QHBoxLayout *m_row = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_icon = nullptr;
    bool m_pressed = false;
    int m_state = 0;
};
