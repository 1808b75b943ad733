/*
 * Builds the File drop-down behind a tool button: a custom menu of main entries plus Save As,
 * Recent Open and Help sub-menus, each backed by a non-exclusive action group. entrySpecs supplies
 * each action's text, shortcut and a numeric code stored on the action. A triggered entry or
 * sub-menu row is emitted as that code through onTitleLeftTriggeredSignal, while recent files go
 * out through onRecentOpenSignal. setEnable maps the window's action ids onto entries and
 * sub-menus, and the texts and widths are redone on each language change.
 */
#include "FileMenuButton.h"

#include "CCustomMenu.h"
#include "ListViewToolButton.h"
#include "MenuWidths.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>

namespace {

// These codes are emitted when the Save As or Help row itself is clicked rather than one of its
// entries.
constexpr int saveAsRowCode = 51;
constexpr int helpRowCode = 17;

// Object name, text, code and shortcut of each entry; translated in this class's context.
struct EntrySpec
{
    const char *objectName;
    const char *text;
    int code;
    const char *shortcut;
};

// Every name given to addEntry, entry or setEnable must have a row here, because specOf returns
// null for any other name.
const EntrySpec entrySpecs[] = {
    {"newBuild", QT_TRANSLATE_NOOP("FileMenuButton", "New"), 2, QT_TRANSLATE_NOOP("FileMenuButton", "Ctrl+N")},
    {"open", QT_TRANSLATE_NOOP("FileMenuButton", "Open"), 3, QT_TRANSLATE_NOOP("FileMenuButton", "Ctrl+O")},
    {"save", QT_TRANSLATE_NOOP("FileMenuButton", "Save"), 4, QT_TRANSLATE_NOOP("FileMenuButton", "Ctrl+S")},
    {"savetessra", QT_TRANSLATE_NOOP("FileMenuButton", "Save Locally"), 5, nullptr},
    {"savejpg", QT_TRANSLATE_NOOP("FileMenuButton", "Save Image(*jpg)"), 7, nullptr},
    {"savepng", QT_TRANSLATE_NOOP("FileMenuButton", "Save Image(*png)"), 8, nullptr},
    {"savepdf", QT_TRANSLATE_NOOP("FileMenuButton", "Save PDF(*pdf)"), 9, nullptr},
    {"print", QT_TRANSLATE_NOOP("FileMenuButton", "Print"), 14, QT_TRANSLATE_NOOP("FileMenuButton", "Ctrl+P")},
    {"exportFile", QT_TRANSLATE_NOOP("FileMenuButton", "Export…"), 52, nullptr},
    {"setlabelSize", QT_TRANSLATE_NOOP("FileMenuButton", "Label Setup"), 15, nullptr},
    {"option", QT_TRANSLATE_NOOP("FileMenuButton", "Option"), 16, nullptr},
    {"aboutTessra", QT_TRANSLATE_NOOP("FileMenuButton", "About Tessra"), 20, nullptr},
    {"exit", QT_TRANSLATE_NOOP("FileMenuButton", "Exit"), 21, nullptr},
};

const EntrySpec *specOf(const QString &objectName)
{
    for (const EntrySpec &row : entrySpecs) {
        if (objectName == QLatin1String(row.objectName))
            return &row;
    }
    return nullptr;
}

// Action id -> the entries it switches by object name; sub-menus are switched
// apart. An export is possible exactly when a print is.
struct EnableRow
{
    int actionId;
    std::initializer_list<const char *> entries;
};

// Each id appears once, and a single id can switch several entries, as 14 does for print and
// export.
const EnableRow enableRows[] = {
    {1, {"newBuild", "open", "exit"}}, {4, {"save"}},          {14, {"print", "exportFile"}},
    {15, {"setlabelSize"}},            {16, {"option"}},
};

} // namespace

FileMenuButton::FileMenuButton(QWidget *parent) : QToolButton(parent)
{
    // The menus must exist before the click connection and applyMenuWidths, both of which use
    // them.
    buildMenus();
    connect(this, &QToolButton::clicked, this, &FileMenuButton::leftBtnClicked);
    applyMenuWidths();
    // This signal reports clicks on sub-menu rows, which are handled in clickFirstGradeTriggered.
    connect(m_fileMenu, &CCustomMenu::clickMenuItem, this, &FileMenuButton::clickFirstGradeTriggered);
}

FileMenuButton::~FileMenuButton()
{
    // The recent sub-menu has no parent; its entries belong to the main window.
    delete m_recentMenu;
}

QAction *FileMenuButton::addEntry(QActionGroup *group, const char *objectName, int code)
{
    // The action is parented to its group, which is parented to its menu, so the menu owns the
    // action.
    auto *action = new QAction(group);
    action->setObjectName(objectName);
    // The code is stored under a dynamic property named after the object name itself, so "save"
    // carries 4.
    action->setProperty(objectName, code);
    const EntrySpec *row = specOf(objectName);
    action->setText(tr(row->text));
    if (row->shortcut) {
        // Shown in the menu only: the window's own shortcuts do the work, and a
        // second live one for the same keys would make both ambiguous.
        action->setShortcut(QKeySequence(tr(row->shortcut)));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    group->addAction(action);
    return action;
}

void FileMenuButton::buildMenus()
{
    m_fileMenu = new CCustomMenu(this);
    m_fileMenu->setObjectName(QStringLiteral("m_fileMenu"));
    m_fileMenu->setFixedWidth(180);
    m_mainGroup = new QActionGroup(m_fileMenu);
    m_mainGroup->setExclusive(false);
    for (const char *name : {"newBuild", "open", "save"})
        addEntry(m_mainGroup, name, specOf(name)->code);

    m_saveAsMenu = new CCustomMenu(tr("Save As"), this);
    m_saveAsGroup = new QActionGroup(m_saveAsMenu);
    m_saveAsGroup->setExclusive(false);
    for (const char *name : {"savetessra", "savejpg", "savepng", "savepdf"})
        m_saveAsMenu->addAction(addEntry(m_saveAsGroup, name, specOf(name)->code));
    connect(m_saveAsGroup, &QActionGroup::triggered, this, &FileMenuButton::fileMenuTriggered);

    // Unlike the other sub-menus, this one has no parent, which is why the destructor deletes it.
    m_recentMenu = new CCustomMenu(tr("Recent Open"));
    m_recentGroup = new QActionGroup(m_recentMenu);
    m_recentGroup->setExclusive(false);
    connect(m_recentGroup, &QActionGroup::triggered, this, &FileMenuButton::onRecentOpenSignal);

    // The order in which entries join the group does not set the menu order; fillFileMenu does
    // that.
    for (const char *name : {"print", "exportFile", "setlabelSize", "option"})
        addEntry(m_mainGroup, name, specOf(name)->code);

    m_helpMenu = new CCustomMenu(tr("Help"), this);
    m_helpGroup = new QActionGroup(m_helpMenu);
    m_helpGroup->setExclusive(false);
    m_helpMenu->addAction(addEntry(m_helpGroup, "aboutTessra", specOf("aboutTessra")->code));
    connect(m_helpGroup, &QActionGroup::triggered, this, &FileMenuButton::fileMenuTriggered);

    addEntry(m_mainGroup, "exit", specOf("exit")->code);
    // fillFileMenu looks entries up by name, so it has to run after every addEntry call.
    fillFileMenu();
    connect(m_mainGroup, &QActionGroup::triggered, this, &FileMenuButton::fileMenuTriggered);
}

void FileMenuButton::fillFileMenu()
{
    m_fileMenu->addAction(entry("newBuild"));
    m_fileMenu->addAction(entry("open"));
    m_fileMenu->addAction(entry("save"));
    // The row actions are kept so that a click on a sub-menu's own row can be recognised.
    m_saveAsRow = m_fileMenu->addMenu(m_saveAsMenu);
    m_recentRow = m_fileMenu->addMenu(m_recentMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(entry("print"));
    m_fileMenu->addAction(entry("exportFile"));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(entry("setlabelSize"));
    m_fileMenu->addAction(entry("option"));
    m_helpRow = m_fileMenu->addMenu(m_helpMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(entry("exit"));
}

QAction *FileMenuButton::entry(const QString &objectName) const
{
    // Returns the first action with that name across the groups, or null when there is none.
    for (QActionGroup *group : {m_mainGroup, m_saveAsGroup, m_helpGroup, m_recentGroup}) {
        for (QAction *action : group->actions()) {
            if (action->objectName() == objectName)
                return action;
        }
    }
    return nullptr;
}

void FileMenuButton::leftBtnClicked()
{
    // Not modal: the tool bar reports this click like any other, after it.
    m_fileMenu->popup(mapToGlobal(QPoint(1, height())));
}

void FileMenuButton::fileMenuTriggered(QAction *action)
{
    emit onTitleLeftTriggeredSignal(ListViewToolButton::codeOf(action));
}

bool FileMenuButton::takeSubMenuRow(QMenu *menu, int code)
{
    // A disabled sub-menu row does nothing and returns false.
    if (!menu->isEnabled())
        return false;
    emit onTitleLeftTriggeredSignal(code);
    m_fileMenu->hide();
    return true;
}

// Returns true only when a sub-menu row click was handled and the menu was closed.
bool FileMenuButton::clickFirstGradeTriggered(QAction *action)
{
    if (!action)
        return false;
    if (action == m_saveAsRow)
        return takeSubMenuRow(m_saveAsMenu, saveAsRowCode);
    if (action == m_recentRow && m_recentMenu->isEnabled()) {
        const QList<QAction *> entries = m_recentGroup->actions();
        if (entries.isEmpty())
            return false;
        // Clicking the Recent row itself opens the first recent entry; when the list is empty
        // nothing happens.
        emit onRecentOpenSignal(entries.first());
        m_fileMenu->hide();
        return true;
    }
    if (action == m_helpRow)
        return takeSubMenuRow(m_helpMenu, helpRowCode);
    return false;
}

void FileMenuButton::setEnable(int actionId, bool enabled)
{
    for (const EnableRow &row : enableRows) {
        if (row.actionId != actionId)
            continue;
        for (const char *name : row.entries)
            entry(name)->setEnabled(enabled);
    }
    // The sub-menus are switched after the entries. Id 1 also switches Help, any of 5, 7, 8 or 9
    // switches the whole Save As menu so the last such call wins, and 13 switches Recent.
    if (actionId == 1)
        m_helpMenu->setEnabled(enabled);
    else if (actionId == 5 || actionId == 7 || actionId == 8 || actionId == 9)
        m_saveAsMenu->setEnabled(enabled);
    else if (actionId == 13)
        m_recentMenu->setEnabled(enabled);
}

void FileMenuButton::setRecentActions(const QList<QAction *> &entries)
{
    // Old actions are only taken out of the group and the menu, not deleted here.
    for (QAction *old : m_recentGroup->actions())
        m_recentGroup->removeAction(old);
    m_recentMenu->clear();
    // The order is kept, and the first action is the one the Recent row opens.
    for (QAction *action : entries) {
        m_recentGroup->addAction(action);
        m_recentMenu->addAction(action);
    }
}

void FileMenuButton::setRecentMenuWidth(int width)
{
    m_recentMenu->setClampedWidth(width);
}

bool FileMenuButton::isSaveEnabled() const
{
    return entry("save")->isEnabled();
}

void FileMenuButton::applyMenuWidths()
{
    // Columns: the File menu, Save As, Help.
    static const std::array<MenuWidths::Row, 4> widths = {
        {{180, 141, 141, 0}, {240, 200, 180, 0}, {220, 190, 170, 0}, {240, 200, 170, 0}}};
    MenuWidths::apply(widths, {m_fileMenu, m_saveAsMenu, m_helpMenu, nullptr});
}

void FileMenuButton::retranslate()
{
    for (const EntrySpec &row : entrySpecs) {
        QAction *action = entry(row.objectName);
        // The shortcut context set in addEntry is not touched, so the shortcut stays display-only.
        action->setText(tr(row.text));
        if (row.shortcut)
            action->setShortcut(QKeySequence(tr(row.shortcut)));
    }
    m_saveAsMenu->setTitle(tr("Save As"));
    m_recentMenu->setTitle(tr("Recent Open"));
    m_helpMenu->setTitle(tr("Help"));
}

void FileMenuButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Widths are applied before the texts are changed.
        applyMenuWidths();
        retranslate();
    }
    QToolButton::changeEvent(event);
}
