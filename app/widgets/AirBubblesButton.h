#pragma once

#include <QToolButton>

// A checkable speech-bubble button: checked, a filled blue bubble with a white
// text; unchecked, only the blue text. A press never unchecks it.
class AirBubblesButton : public QToolButton
{
    Q_OBJECT
public:
    explicit AirBubblesButton(QWidget *parent = nullptr);

    void setBubbleText(const QString &text);
    QString bubbleText() const { return m_text; }
    void setValue(int value) { m_value = value; }
    int value() const { return m_value; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // The click that follows the press must not toggle the check off again.
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_value = 0;
};
