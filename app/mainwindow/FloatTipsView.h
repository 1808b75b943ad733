#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// A frameless warning strip with an icon and one line of text; it closes
// itself three seconds after it was last given a text. The caller places it
// and shows it.
class FloatTipsView : public QWidget
{
    Q_OBJECT

public:
    explicit FloatTipsView(QWidget *parent = nullptr);

    void showTips(const QString &text);
    QString tipsText() const;
    // The close countdown; null before the first text.
    QTimer *closeTimer() const { return m_timer; }

    static constexpr int showMs = 3000;

private:
    void setupUi();

    QLabel *m_tipsIcon = nullptr;
    QLabel *m_tipsText = nullptr;
    QTimer *m_timer = nullptr;
};
