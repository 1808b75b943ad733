#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// A "No data" page with an "Add database" button.
class EmptyDataWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyDataWidget(QWidget *parent = nullptr);

    // Fixes the picture to the size and shows it scaled to it.
    void setImage(const QString &path, const QSize &size);
    void setText(const QString &text);
    void setAddButtonVisible(bool visible);

signals:
    void addButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_addButton = nullptr;
};
