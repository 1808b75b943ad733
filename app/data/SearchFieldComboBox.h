#pragma once

#include <QComboBox>
#include <QList>
#include <QStringList>

class SearchFieldMenu;

// The chooser of the fields a record search looks in: one item showing the
// chosen names, and a check-box pop-up instead of the usual list.
class SearchFieldComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SearchFieldComboBox(QWidget *parent = nullptr);

    // Every name starts chosen; emits nothing.
    void setFieldList(const QStringList &names);
    SearchFieldMenu *searchMenu() const { return m_menu; }

signals:
    void selectItemChange(QList<int> selectList);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showNames(const QStringList &names);

    SearchFieldMenu *m_menu = nullptr;
};
