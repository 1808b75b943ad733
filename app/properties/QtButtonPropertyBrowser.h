/*
 * Declares a property browser that lays its rows out in grid layouts and answers the base
 * browser's insert, remove and change calls for each item. A row is found through maps keyed by
 * item, by editor object and by header tool button, and a second map leads from a row back to its
 * item. setExpanded and isExpanded act on an item, and the expanded and collapsed signals name the
 * item. Tips text is read and written through static calls that take the property, so no browser
 * instance is needed.
 */
#pragma once

#include "QtAbstractPropertyBrowser.h"

#include <QList>
#include <QMap>

class QGridLayout;
class QLayout;
class QToolButton;
struct ButtonBrowserRow;

// The panel's browser: one editor per row without a name column; a property
// with sub-properties becomes a group whose header button opens and closes its
// rows and can carry a help icon showing the property's tips text.
class QtButtonPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT

public:
    explicit QtButtonPropertyBrowser(QWidget *parent = nullptr);
    ~QtButtonPropertyBrowser() override;

    void setExpanded(QtBrowserItem *item, bool expanded);
    bool isExpanded(QtBrowserItem *item) const;

    static QString tips(const QtProperty *property);
    static void setTips(QtProperty *property, const QString &text);

signals:
    void expanded(QtBrowserItem *item);
    void collapsed(QtBrowserItem *item);

protected:
    void itemInserted(QtBrowserItem *item, QtBrowserItem *afterItem) override;
    void itemRemoved(QtBrowserItem *item) override;
    void itemChanged(QtBrowserItem *item) override;

private slots:
    void slotToggled(bool checked);
    void slotEditorDestroyed();
    void slotUpdate();

private:
    // Returns a reference, so a caller changes the stored sibling list in place and not a copy.
    QList<ButtonBrowserRow *> &siblingsOf(ButtonBrowserRow *row);
    QGridLayout *layoutOf(ButtonBrowserRow *row) const;
    int gridRow(ButtonBrowserRow *row);
    void makeGroup(ButtonBrowserRow *row);
    void addHeader(ButtonBrowserRow *row, int gridRow, int span);
    void ungroup(ButtonBrowserRow *row);
    void setRowExpanded(ButtonBrowserRow *row, bool expanded);
    void refresh(ButtonBrowserRow *row);
    void deleteRowWidgets(ButtonBrowserRow *row);

    static void openGridRow(QGridLayout *layout, int row);
    static void closeGridRow(QGridLayout *layout, int row);

    QMap<QtBrowserItem *, ButtonBrowserRow *> m_rowOfItem;
    QMap<ButtonBrowserRow *, QtBrowserItem *> m_itemOfRow;
    QMap<const QObject *, ButtonBrowserRow *> m_rowOfEditor;
    QMap<QToolButton *, ButtonBrowserRow *> m_rowOfButton;
    QGridLayout *m_mainLayout;
    QList<ButtonBrowserRow *> m_topLevelRows;
    QList<ButtonBrowserRow *> m_labelQueue;
};
