#pragma once

#include <QWidget>

class QLabel;

// A question-mark picture with a text that turns blue under the mouse and
// reports every mouse release as a click.
class ButtonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // Only stored; applied on the next enter or leave.
    void setStyleSheets(const QString &normal, const QString &hover);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setupUi();

    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QString m_normalStyle;
    QString m_hoverStyle;
};
