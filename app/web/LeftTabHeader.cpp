/*
 * Builds a vertical list whose rows are LeftTabItem widgets: a separator row first, then one row
 * for each index tabOf knows, so index 2 gets no row and m_tabs[2] stays null. Clicks reach
 * clickItem from mousePressEvent or selectTab. clickItem moves the highlighted look among the page
 * tabs, reports the index, and defers reselectCurrent so that the list's own selection ends on
 * m_current. Every row made here is counted in m_created, and that count gives the row number of
 * the next insertTab or appendTab.
 */
#include "LeftTabHeader.h"

#include "LeftTabItem.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The name style of a tab without the highlight; showLook swaps it with kHighlightedText.
const QString kNormalText = QStringLiteral("font-size: 14px;font-weight: 400;color: #424C55;line-height: 20px;");
const QString kHighlightedText =
    QStringLiteral("font-size: 14px;font-weight: 400;color: #67AAFF;line-height: 20px;");
// The resource folder that the picture names in tabOf are appended to.
const QString kPictures = QStringLiteral(":/labelmanager/pcicon/labelmanager/");

} // namespace

// One entry: its index, text and pictures; a page tab has a highlighted picture.
struct LeftTabHeader::Tab
{
    int index;
    const char *text;
    const char *normal;
    const char *highlighted;
};

// Searches by the index field, not by array position, so it returns null for 2, for negative
// indexes and for anything above 6.
const LeftTabHeader::Tab *LeftTabHeader::tabOf(int index)
{
    static const Tab tabs[] = {
        {0, QT_TR_NOOP("My Label"), "recently.png", "recentlySelected.png"},
        {1, QT_TR_NOOP("Public Template"), "share.png", "shareSelected.png"},
        {3, QT_TR_NOOP("PDF Print"), "pdfprint.png", "pdfprintSelected.png"},
        {4, QT_TR_NOOP("Image Print"), "imageprint.png", "imageprintSelected.png"},
        {5, QT_TR_NOOP("Feedback"), "feedback.png", nullptr},
        {6, QT_TR_NOOP("Option"), "option.png", nullptr},
    };
    for (const Tab &tab : tabs)
        if (tab.index == index)
            return &tab;
    return nullptr;
}

LeftTabHeader::LeftTabHeader(QWidget *parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSpacing(8);
    // The separator is made first so that every tab row can be placed after it.
    QListWidgetItem *after = addSeparator();
    // Trace: the separator sits at row 0 and m_created holds 1 row, so index 0 goes to row 0+1=1,
    // index 1 to 0+2=2 and index 3 to 0+3=3; the tabs follow the separator in index order.
    for (int index = 0; index < kNoTab; ++index)
        if (const Tab *tab = tabOf(index))
            m_tabs[index] = insertTab(after, kPictures + tab->normal, tr(tab->text));
    // Index 0 starts as the current tab, highlighted and selected.
    m_current = m_tabs[0];
    showLook(0, true);
    m_current->setSelected(true);
}

QListWidgetItem *LeftTabHeader::placeRow(int row, LeftTabItem *widget, const QSize &sizeHint)
{
    auto *item = new QListWidgetItem;
    item->setSizeHint(sizeHint);
    insertItem(row, item);
    setItemWidget(item, widget);
    // Recording each row here is what keeps m_created.size() equal to the number of rows made,
    // which insertTab and appendTab use as a row number.
    m_created.append(item);
    return item;
}

QListWidgetItem *LeftTabHeader::addSeparator()
{
    auto *item = new QListWidgetItem(this);
    item->setSizeHint(QSize(100, 33));
    // With no flags the separator can be neither selected nor enabled.
    item->setFlags(Qt::NoItemFlags);
    auto *row = new QWidget(this);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QWidget(row);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(217, 219, 221, 30%);height: 1px; border-style:none;"));
    layout->addWidget(line);
    setItemWidget(item, row);
    m_created.append(item);
    // Only the first separator is remembered, so mousePressEvent skips clicks on that separator
    // only.
    if (!m_separator)
        m_separator = item;
    return item;
}

QListWidgetItem *LeftTabHeader::insertTab(QListWidgetItem *after, const QString &picture, const QString &text)
{
    // A null anchor makes no row and returns null.
    if (!after)
        return nullptr;
    auto *widget = new LeftTabItem(this);
    widget->setIcon(picture);
    widget->setText(text);
    widget->setNameStyleSheet(kNormalText);
    // The row's size hint is the widget's own size, 199 by 26 as the LeftTabItem constructor sets
    // it.
    return placeRow(row(after) + m_created.size(), widget, widget->size());
}

QListWidgetItem *LeftTabHeader::appendTab(const QString &picture, const QString &text)
{
    auto *widget = new LeftTabItem(this);
    widget->setIcon(picture);
    widget->setText(text);
    widget->setNameStyleSheet(kNormalText);
    return placeRow(m_created.size(), widget, widget->size());
}

QListWidgetItem *LeftTabHeader::addHeading(const QString &text)
{
    auto *widget = new LeftTabItem(this);
    widget->setIcon(QString());
    widget->setText(text);
    widget->setRowMargins(28, 12, -1, -1);
    widget->setNameStyleSheet(QStringLiteral("color:rgba(102,102,102,1);font-size:12px;"));
    widget->setCursor(Qt::ArrowCursor);
    // Headings go to the end of the list. indexOf finds no tab for them, so clicking one emits
    // nothing.
    QListWidgetItem *item = placeRow(count(), widget, QSize(100, 48));
    item->setFlags(Qt::NoItemFlags);
    return item;
}

QListWidgetItem *LeftTabHeader::tabItem(int index) const
{
    // Returns null outside 0..6, and also for index 2, which has no row.
    return index >= 0 && index < kNoTab ? m_tabs[index] : nullptr;
}

LeftTabItem *LeftTabHeader::tabWidget(int index) const
{
    QListWidgetItem *item = tabItem(index);
    // The static_cast holds because every item in m_tabs was given a LeftTabItem by placeRow.
    return item ? static_cast<LeftTabItem *>(itemWidget(item)) : nullptr;
}

int LeftTabHeader::indexOf(const QListWidgetItem *item) const
{
    // kNoTab serves both as the array size and as the not-found result; a null item never matches.
    for (int index = 0; index < kNoTab; ++index)
        if (item && m_tabs[index] == item)
            return index;
    return kNoTab;
}

int LeftTabHeader::currentIndex() const
{
    return indexOf(m_current);
}

void LeftTabHeader::showLook(int index, bool highlighted)
{
    const Tab *tab = tabOf(index);
    LeftTabItem *widget = tabWidget(index);
    if (!tab || !widget)
        return;
    // Action tabs have no highlighted picture, so they always keep their normal picture and text
    // style.
    const bool lit = highlighted && tab->highlighted;
    widget->setIcon(kPictures + (lit ? tab->highlighted : tab->normal));
    widget->setNameStyleSheet(lit ? kHighlightedText : kNormalText);
}

void LeftTabHeader::selectTab(int index)
{
    QListWidgetItem *item = tabItem(index);
    if (!item)
        return;
    // m_current is set before clickItem so that the reset loop there leaves this row's look alone.
    m_current = item;
    item->setSelected(true);
    clickItem(item);
}

void LeftTabHeader::reselectCurrent()
{
    if (m_current)
        m_current->setSelected(true);
}

void LeftTabHeader::clickItem(QListWidgetItem *item)
{
    const int index = indexOf(item);
    // Separators, headings, appended rows and a null item (a click on empty space) all stop here.
    if (index == kNoTab)
        return;
    const Tab *tab = tabOf(index);
    // Page tabs take the highlight; actions leave it where it was.
    if (tab->highlighted) {
        m_current = item;
        showLook(index, true);
    }
    // Every other page tab goes back to its normal look. Action tabs are skipped because their
    // look never changes.
    for (int other = 0; other < kNoTab; ++other) {
        const Tab *page = tabOf(other);
        if (page && page->highlighted && m_tabs[other] != m_current)
            showLook(other, false);
    }
    // Emitted for action tabs as well as page tabs.
    emit tabChangedItemSignal(index);
    // mousePressEvent calls the base handler after this, and that handler selects the clicked row.
    // The zero timer then selects m_current again, so after a click on Option (6) the Option row
    // stays selected only until the event loop turns.
    QTimer::singleShot(0, this, &LeftTabHeader::reselectCurrent);
}

void LeftTabHeader::mousePressEvent(QMouseEvent *event)
{
    // The item under the pointer where it is now, not where the event says.
    QListWidgetItem *item = itemAt(viewport()->mapFromGlobal(QCursor::pos()));
    if (item && item == m_separator)
        return;
    clickItem(item);
    // The base handler still runs for rows that are not tabs.
    QListWidget::mousePressEvent(event);
}

void LeftTabHeader::changeEvent(QEvent *event)
{
    // Texts are translated again from tabOf's untranslated strings. A non-null tabWidget implies
    // that tabOf has an entry, because rows exist only for such indexes.
    if (event->type() == QEvent::LanguageChange)
        for (int index = 0; index < kNoTab; ++index)
            if (LeftTabItem *widget = tabWidget(index))
                widget->setText(tr(tabOf(index)->text));
    QListWidget::changeEvent(event);
}
