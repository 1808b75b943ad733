#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QMenu;
class QPushButton;
class SearchFieldComboBox;

// The pop-up of the search-field chooser: a check-box list of the fields headed
// by "(Select All)". The choice is reported when the pop-up closes, and only
// when it differs from the one last reported.
class SearchFieldMenu : public QWidget
{
    Q_OBJECT

public:
    explicit SearchFieldMenu(SearchFieldComboBox *parent);

    void setFieldList(const QStringList &names);
    // Runs the pop-up modally under the anchor; the choice applies on close.
    void popupBelow(QWidget *anchor);
    void applySelection();
    void restoreSelection();
    void setAllChecked(bool checked);

    QList<int> appliedSelection() const { return m_applied; }
    QListWidget *listWidget() const { return m_list; }
    QMenu *menu() const { return m_menu; }
    // The box of list item row (0 is "(Select All)"); null outside the list.
    QCheckBox *checkBoxAt(int row) const;

signals:
    void selectItemList(QList<int> list, QStringList fieldName);

public slots:
    void itemSelectChanged(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void addRow(QCheckBox *box);
    int fieldCount() const;
    // "(Select All)" for a number of checked field boxes: 0 none, 2 all, 1 some.
    int stateFor(int checkedFields) const;
    void setSelectAllState(int state);

    QMenu *m_menu = nullptr;
    QListWidget *m_list = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QList<int> m_applied;
};
