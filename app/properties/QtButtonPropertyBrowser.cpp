/*
 * Lays out property rows in nested QGridLayouts, with the name in column 0 and the editor or value
 * label in column 1. Any row that gains a child becomes a collapsible group: a checkable header
 * button, with an optional tips icon, above a framed container that holds the children's grid.
 * Each ButtonBrowserRow sits in its parent's children list or the top-level list, and its grid row
 * is the sum of occupiedRows over the siblings before it. Insertion, expansion and removal
 * therefore shift the grid items that follow by taking them out and re-adding them one row lower
 * or higher. When a group loses its last child it is dismantled, and slotUpdate rebuilds its name
 * label from a zero-delay timer.
 */
#include "QtButtonPropertyBrowser.h"

#include "ButtonBrowserRow.h"
#include "QtBrowserItem.h"
#include "QtProperty.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>

namespace {

const char kOpenPicture[] = ":/pcicon/proWidget/proTitleArrow.png";
const char kClosedPicture[] = ":/pcicon/proWidget/proTitleArrowClose.png";
const char kTipsPicture[] = ":/pcicon/proWidget/proTitleTipsIcon.png";
constexpr int kTipsIconSize = 14;

struct GridPlace
{
    QLayoutItem *item;
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};

// Takes out every item whose grid row passes the test, keeping its place.
template <typename Test> QList<GridPlace> takeRows(QGridLayout *layout, Test test)
{
    QList<GridPlace> taken;
    // Walks backwards because takeAt shifts every later index down; going from the end keeps the
    // indices still to visit valid.
    for (int i = layout->count() - 1; i >= 0; --i) {
        GridPlace place{nullptr, 0, 0, 0, 0};
        layout->getItemPosition(i, &place.row, &place.column, &place.rowSpan, &place.columnSpan);
        if (!test(place.row))
            continue;
        place.item = layout->takeAt(i);
        taken.append(place);
    }
    return taken;
}

void putBack(QGridLayout *layout, const QList<GridPlace> &places, int shift)
{
    for (const GridPlace &place : places) {
        const int row = place.row + shift;
        // An item that wraps a nested layout, such as a group header row, goes back through
        // addLayout so it stays a layout in the grid.
        if (QLayout *inner = place.item->layout())
            layout->addLayout(inner, row, place.column, place.rowSpan, place.columnSpan);
        else
            layout->addItem(place.item, row, place.column, place.rowSpan, place.columnSpan);
    }
}

void setUnderlined(QWidget *widget, bool underlined)
{
    QFont font = widget->font();
    font.setUnderline(underlined);
    widget->setFont(font);
}

void copyTexts(QWidget *widget, const QtProperty *property)
{
    widget->setToolTip(property->toolTip());
    widget->setStatusTip(property->statusTip());
    widget->setWhatsThis(property->whatsThis());
    widget->setEnabled(property->isEnabled());
}

QLabel *newNameLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

} // namespace

QtButtonPropertyBrowser::QtButtonPropertyBrowser(QWidget *parent)
    : QtAbstractPropertyBrowser(parent), m_mainLayout(new QGridLayout(this))
{
    // The expanding spacer takes the leftover height; each insertion at or above its row pushes it
    // one row down.
    m_mainLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding), 0, 0);
}

QtButtonPropertyBrowser::~QtButtonPropertyBrowser()
{
    // The editors die with the widget tree after this object is gone.
    for (auto it = m_rowOfEditor.cbegin(); it != m_rowOfEditor.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    // Frees the ButtonBrowserRow records, which are the map's values; the browser items that key
    // the map are not deleted here.
    qDeleteAll(m_rowOfItem);
}

QString QtButtonPropertyBrowser::tips(const QtProperty *property)
{
    return property ? property->tips() : QString();
}

void QtButtonPropertyBrowser::setTips(QtProperty *property, const QString &text)
{
    if (property)
        property->setTips(text);
}

QList<ButtonBrowserRow *> &QtButtonPropertyBrowser::siblingsOf(ButtonBrowserRow *row)
{
    // Returns a reference, so callers insert into and remove from the real sibling list.
    return row->parent ? row->parent->children : m_topLevelRows;
}

QGridLayout *QtButtonPropertyBrowser::layoutOf(ButtonBrowserRow *row) const
{
    return row->parent ? row->parent->layout : m_mainLayout;
}

int QtButtonPropertyBrowser::gridRow(ButtonBrowserRow *row)
{
    // Example: if earlier siblings A and B occupy 2 and 1 grid rows, the next sibling starts at
    // grid row 3.
    int position = 0;
    for (ButtonBrowserRow *sibling : siblingsOf(row)) {
        if (sibling == row)
            break;
        position += sibling->occupiedRows();
    }
    return position;
}

void QtButtonPropertyBrowser::openGridRow(QGridLayout *layout, int row)
{
    // Every item at the given row or below moves down one, leaving that row empty for the caller
    // to fill.
    putBack(layout, takeRows(layout, [row](int r) { return r >= row; }), 1);
}

void QtButtonPropertyBrowser::closeGridRow(QGridLayout *layout, int row)
{
    // Only items strictly below the row move up one, so the caller must already have emptied that
    // row; closeGridRow(layout, 3) moves row 4 to row 3.
    putBack(layout, takeRows(layout, [row](int r) { return r > row; }), -1);
}

void QtButtonPropertyBrowser::itemInserted(QtBrowserItem *item, QtBrowserItem *afterItem)
{
    ButtonBrowserRow *afterRow = m_rowOfItem.value(afterItem, nullptr);
    ButtonBrowserRow *parentRow = m_rowOfItem.value(item->parent(), nullptr);
    auto *row = new ButtonBrowserRow;
    row->parent = parentRow;
    QList<ButtonBrowserRow *> &siblings = siblingsOf(row);
    int target = 0;
    // With no known afterItem, or one under a different parent, the new row goes first among its
    // siblings at grid row 0; otherwise it goes just past everything afterRow occupies.
    if (afterRow && siblings.contains(afterRow)) {
        target = gridRow(afterRow) + afterRow->occupiedRows();
        siblings.insert(siblings.indexOf(afterRow) + 1, row);
    } else {
        siblings.prepend(row);
    }

    QGridLayout *layout = m_mainLayout;
    QWidget *parentWidget = this;
    if (parentRow) {
        // A parent row becomes a group on its first child, so the child's widgets can live in the
        // parent's container and grid.
        if (!parentRow->container)
            makeGroup(parentRow);
        layout = parentRow->layout;
        parentWidget = parentRow->container;
    }

    row->nameLabel = newNameLabel(parentWidget);
    QtProperty *property = item->property();
    row->editor = createEditor(property, parentWidget);
    if (row->editor) {
        connect(row->editor, SIGNAL(destroyed()), this, SLOT(slotEditorDestroyed()));
        m_rowOfEditor.insert(row->editor, row);
    } else if (property->hasValue()) {
        row->valueLabel = new QLabel(parentWidget);
        row->valueLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // The target row is opened before any widget is added; otherwise the new widgets would share a
    // cell with the row already there.
    openGridRow(layout, target);
    if (QWidget *value = row->editor ? row->editor : row->valueLabel)
        layout->addWidget(value, target, 1);
    layout->addWidget(row->nameLabel, target, 0);
    m_rowOfItem.insert(item, row);
    m_itemOfRow.insert(row, item);
    refresh(row);
}

void QtButtonPropertyBrowser::makeGroup(ButtonBrowserRow *row)
{
    // Taken out of the pending label queue so slotUpdate does not give a group a name label it no
    // longer uses.
    m_labelQueue.removeAll(row);
    const int position = gridRow(row);
    QWidget *parentWidget = row->parent ? static_cast<QWidget *>(row->parent->container) : this;

    row->container = new QFrame(parentWidget);
    row->container->setFrameShape(QFrame::Panel);
    row->container->setFrameShadow(QFrame::Raised);
    row->container->setStyleSheet(QStringLiteral("QFrame{border-style:none}"));
    row->container->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->container->hide();

    row->button = new QToolButton(parentWidget);
    row->button->setCheckable(true);
    row->button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->button->setArrowType(Qt::NoArrow);
    row->button->setIconSize(QSize(16, 16));
    m_rowOfButton.insert(row->button, row);
    // Connected before setChecked(true), so that call emits toggled and, through slotToggled,
    // expands the new group at once and emits expanded for its item.
    connect(row->button, SIGNAL(toggled(bool)), this, SLOT(slotToggled(bool)));
    row->button->setChecked(true);

    row->layout = new QGridLayout(row->container);
    // The header button replaces the name label. The header spans both columns when the row has
    // neither an editor nor a value label.
    delete row->nameLabel;
    row->nameLabel = nullptr;
    addHeader(row, position, row->editor || row->valueLabel ? 1 : 2);
    refresh(row);
}

void QtButtonPropertyBrowser::addHeader(ButtonBrowserRow *row, int position, int span)
{
    QGridLayout *layout = layoutOf(row);
    const QtProperty *property = m_itemOfRow.value(row)->property();
    // Without tips the button goes straight into the grid. With tips, button, hidden icon and an
    // expanding spacer share a horizontal layout, and refresh shows the icon.
    if (property->tips().isEmpty()) {
        layout->addWidget(row->button, position, 0, 1, span);
        return;
    }
    row->tipsIcon = new QLabel(row->button->parentWidget());
    row->tipsIcon->setPixmap(QPixmap(QLatin1String(kTipsPicture))
                                 .scaled(kTipsIconSize, kTipsIconSize, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation));
    row->tipsIcon->setFixedSize(kTipsIconSize, kTipsIconSize);
    row->tipsIcon->hide();
    row->headerSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->headerLayout = new QHBoxLayout;
    row->headerLayout->setSpacing(0);
    row->headerLayout->setContentsMargins(0, 0, 0, 0);
    row->headerLayout->addWidget(row->button);
    row->headerLayout->addWidget(row->tipsIcon);
    row->headerLayout->addItem(row->headerSpacer);
    layout->addLayout(row->headerLayout, position, 0, 1, span);
}

void QtButtonPropertyBrowser::setRowExpanded(ButtonBrowserRow *row, bool expanded)
{
    // Rows without a container are not groups, and an unchanged state does nothing; both cases
    // leave the grid untouched.
    if (!row->container || row->expanded == expanded)
        return;
    row->expanded = expanded;
    QGridLayout *layout = layoutOf(row);
    const int below = gridRow(row) + 1;
    if (expanded) {
        openGridRow(layout, below);
        // The container takes the grid row right below the header, across both columns.
        layout->addWidget(row->container, below, 0, 1, 2);
        row->container->show();
    } else {
        layout->removeWidget(row->container);
        row->container->hide();
        closeGridRow(layout, below);
    }
    // When the call comes from slotToggled the button is already in this state, so nothing is
    // emitted. From setExpanded it emits toggled, and slotToggled then returns early in
    // setRowExpanded but still emits expanded or collapsed.
    row->button->setChecked(expanded);
    row->button->setIcon(QIcon(QLatin1String(expanded ? kOpenPicture : kClosedPicture)));
}

void QtButtonPropertyBrowser::setExpanded(QtBrowserItem *item, bool expanded)
{
    if (ButtonBrowserRow *row = m_rowOfItem.value(item, nullptr))
        setRowExpanded(row, expanded);
}

bool QtButtonPropertyBrowser::isExpanded(QtBrowserItem *item) const
{
    const ButtonBrowserRow *row = m_rowOfItem.value(item, nullptr);
    return row && row->expanded;
}

void QtButtonPropertyBrowser::slotToggled(bool checked)
{
    // Unknown senders, such as a button already removed from the map, are ignored.
    ButtonBrowserRow *row = m_rowOfButton.value(qobject_cast<QToolButton *>(sender()), nullptr);
    if (!row)
        return;
    setRowExpanded(row, checked);
    QtBrowserItem *item = m_itemOfRow.value(row);
    if (checked)
        emit expanded(item);
    else
        emit collapsed(item);
}

void QtButtonPropertyBrowser::itemChanged(QtBrowserItem *item)
{
    if (ButtonBrowserRow *row = m_rowOfItem.value(item, nullptr))
        refresh(row);
}

void QtButtonPropertyBrowser::refresh(ButtonBrowserRow *row)
{
    // Modified properties are shown by underlining the header or name label; editors and value
    // labels are never underlined.
    const QtProperty *property = m_itemOfRow.value(row)->property();
    if (row->button) {
        setUnderlined(row->button, property->isModified());
        row->button->setText(property->propertyName());
        copyTexts(row->button, property);
        row->button->setStyleSheet(QStringLiteral("border-style:none;color:#67AAFF"));
        row->button->adjustSize();
    }
    if (row->nameLabel) {
        setUnderlined(row->nameLabel, property->isModified());
        // Name labels are always kept hidden, so only the editor or value shows in a plain row.
        row->nameLabel->setVisible(false);
        copyTexts(row->nameLabel, property);
    }
    if (row->valueLabel) {
        setUnderlined(row->valueLabel, false);
        row->valueLabel->setText(property->valueText());
        row->valueLabel->setToolTip(property->valueText());
        row->valueLabel->setEnabled(property->isEnabled());
    }
    if (row->editor) {
        setUnderlined(row->editor, false);
        row->editor->setEnabled(property->isEnabled());
        row->editor->setToolTip(property->valueText());
    }
    // The icon exists only for rows whose tips were set when the header was built; tips added
    // later show nothing.
    if (row->tipsIcon && !property->tips().isEmpty()) {
        row->tipsIcon->setToolTip(property->tips());
        row->tipsIcon->show();
    }
}

void QtButtonPropertyBrowser::deleteRowWidgets(ButtonBrowserRow *row)
{
    // The editor is unmapped and disconnected before deletion, so its destroyed signal no longer
    // reaches slotEditorDestroyed.
    if (row->editor) {
        m_rowOfEditor.remove(row->editor);
        disconnect(row->editor, nullptr, this, nullptr);
    }
    if (row->button)
        m_rowOfButton.remove(row->button);
    // The header layout is taken out of the grid first, so the grid holds no pointer to a deleted
    // layout.
    if (row->headerLayout)
        layoutOf(row)->removeItem(row->headerLayout);
    delete row->editor;
    delete row->nameLabel;
    delete row->valueLabel;
    delete row->button;
    delete row->tipsIcon;
    delete row->headerLayout;
    delete row->container;
    row->editor = nullptr;
    row->nameLabel = nullptr;
    row->valueLabel = nullptr;
    row->button = nullptr;
    row->tipsIcon = nullptr;
    row->headerLayout = nullptr;
    // The spacer is only cleared here and is not deleted separately.
    row->headerSpacer = nullptr;
    row->container = nullptr;
    row->layout = nullptr;
}

void QtButtonPropertyBrowser::itemRemoved(QtBrowserItem *item)
{
    ButtonBrowserRow *row = m_rowOfItem.take(item);
    if (!row)
        return;
    m_itemOfRow.remove(row);
    // Position and height are read while the row is still among its siblings, because gridRow
    // finds it there.
    const int position = gridRow(row);
    const int occupied = row->occupiedRows();
    siblingsOf(row).removeAll(row);
    deleteRowWidgets(row);

    ButtonBrowserRow *parent = row->parent;
    // When this was the parent's last child, the parent's whole container goes in ungroup, so its
    // grid rows are not closed one by one.
    if (!parent || !parent->children.isEmpty()) {
        QGridLayout *layout = parent ? parent->layout : m_mainLayout;
        // A row that spans several grid rows needs one close per row, each at the same position;
        // an open group spanning 2 rows gives two closes.
        for (int i = 0; i < occupied; ++i)
            closeGridRow(layout, position);
    }
    if (parent && parent->children.isEmpty())
        ungroup(parent);
    m_labelQueue.removeAll(row);
    delete row;
}

void QtButtonPropertyBrowser::ungroup(ButtonBrowserRow *group)
{
    QGridLayout *layout = layoutOf(group);
    const int position = gridRow(group);
    // The open state is saved before reset, because only an open group has a container row to
    // close afterwards.
    const bool wasOpen = group->expanded;
    m_rowOfButton.remove(group->button);
    if (group->headerLayout)
        layout->removeItem(group->headerLayout);
    layout->removeWidget(group->container);
    // The header goes whole: button, tips icon and their row layout.
    delete group->button;
    delete group->tipsIcon;
    delete group->headerLayout;
    delete group->container;
    group->button = nullptr;
    group->tipsIcon = nullptr;
    group->headerLayout = nullptr;
    group->headerSpacer = nullptr;
    group->container = nullptr;
    group->layout = nullptr;
    group->expanded = false;
    // The group is queued once to get back a plain name label on the next event-loop pass.
    if (!m_labelQueue.contains(group))
        m_labelQueue.append(group);
    if (wasOpen)
        closeGridRow(layout, position + 1);
    QTimer::singleShot(0, this, &QtButtonPropertyBrowser::slotUpdate);
}

void QtButtonPropertyBrowser::slotUpdate()
{
    for (ButtonBrowserRow *row : m_labelQueue) {
        // Rows whose parent lost its container are skipped, and the queue is cleared anyway, so
        // they get no label.
        if (row->parent && !row->parent->container)
            continue;
        QWidget *parentWidget = row->parent ? static_cast<QWidget *>(row->parent->container) : this;
        row->nameLabel = newNameLabel(parentWidget);
        const int span = row->editor || row->valueLabel ? 1 : 2;
        // The row is placed where it now sits among its siblings, spanning both columns when it
        // has no editor or value label.
        layoutOf(row)->addWidget(row->nameLabel, gridRow(row), 0, 1, span);
        refresh(row);
    }
    m_labelQueue.clear();
}

void QtButtonPropertyBrowser::slotEditorDestroyed()
{
    // The editor was destroyed outside this browser; forgetting it keeps later refreshes and
    // deletes off a dead pointer.
    ButtonBrowserRow *row = m_rowOfEditor.take(sender());
    if (row)
        row->editor = nullptr;
}
