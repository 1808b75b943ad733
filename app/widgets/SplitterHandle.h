#pragma once

#include <QSplitterHandle>

class QToolButton;

// A 7-pixel splitter handle holding a narrow arrow button.
class SplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    SplitterHandle(Qt::Orientation orientation, QSplitter *parent);

    // 0 right arrow, 1 left arrow.
    void setArrow(int kind);
    QToolButton *button() const { return m_button; }

signals:
    void proBtnClicked();

private:
    QToolButton *m_button = nullptr;
};
