#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// A rounded search box with a Search button; clicking it or pressing Return in
// the box reports the text.
class MySearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit MySearchBar(QWidget *parent = nullptr);

    // The placeholder shows "%1X%2" filled with the two texts.
    void setFirstText(const QString &text);
    void setSecondText(const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void onSearchBarClickedSignal(const QString &text);

private:
    void setupUi();
    void updatePlaceholder();

    QLineEdit *m_edit = nullptr;
    QPushButton *m_button = nullptr;
    QString m_first;
    QString m_second;
};
