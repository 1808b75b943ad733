#pragma once

#include <QList>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;
class QWidget;

// One row of the grouped browser: an editor (or a value label) with a hidden
// name label, or, once it has rows of its own, a group with a header button,
// an optional tips icon and a container frame holding those rows.
struct ButtonBrowserRow
{
    QWidget *editor = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *valueLabel = nullptr;
    QHBoxLayout *headerLayout = nullptr;
    QSpacerItem *headerSpacer = nullptr;
    QToolButton *button = nullptr;
    QLabel *tipsIcon = nullptr;
    QFrame *container = nullptr;
    QGridLayout *layout = nullptr;
    ButtonBrowserRow *parent = nullptr;
    QList<ButtonBrowserRow *> children;
    bool expanded = false;

    // Grid rows taken: the header, and the open container below it.
    int occupiedRows() const { return container && expanded ? 2 : 1; }
};
