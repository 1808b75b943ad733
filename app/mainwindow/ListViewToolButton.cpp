/*
 * Draws one two-part tool button and turns its clicks into command codes or drop-down choices. The
 * code is read by codeOf from the property named after the object name, so the left click and the
 * right click both depend on the owner setting that property after construction. Each button
 * builds the same set of drop-downs keyed by code in m_menus, and the right part opens only the
 * one for its own code. Enter and leave events switch colours by m_mode and m_menuOpen, and enter
 * first asks the column to reset the other buttons.
 */
#include "ListViewToolButton.h"

#include "CCustomMenu.h"
#include "CurrentIconData.h"
#include "FontIconWidget.h"
#include "Helper.h"
#include "ImageHelper.h"
#include "MenuWidths.h"
#include "UserLoginDataProc.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

constexpr int iconFontCode = 8201;
constexpr int rotationCode = 34;
constexpr int alignmentCode = 26;
constexpr int layerCode = 37;
constexpr int reverseCode = 8203;
constexpr int triangleIcon = 14;

const char *const hoverLook = "#cce6ff";
const char *const plainLook = "#f7f7f7";
const char *const leftLook = "rgb(245, 245, 245)";

} // namespace

// One entry: which shared initialiser fills it (0 insert, 1 align and layer),
// its row there, and whether it starts checked.
struct ListViewToolButton::EntrySpec
{
    // Selects the ImageHelper initialiser: 0 calls initInsertAction, any other value
    // initAlignLayerAction.
    int initialiser;
    int row;
    bool startsChecked;
};

struct ListViewToolButton::MenuSpec
{
    int code;
    // Room for up to eight entries; only the first count are used, in menu order.
    EntrySpec entries[8];
    int count;
};

// Entries appear in array order, not row order; the shape menu, for example, lists rows 12, 8, 10,
// 9. Exactly one entry per menu starts checked, matching the exclusive group.
const ListViewToolButton::MenuSpec ListViewToolButton::menuSpecs[] = {
    {8196, {{0, 0, true}, {0, 1, false}, {0, 2, false}, {0, 3, false}}, 4},
    {8197, {{0, 4, true}, {0, 5, false}, {0, 6, false}, {0, 7, false}}, 4},
    {8200, {{0, 12, false}, {0, 8, true}, {0, 10, false}, {0, 9, false}}, 4},
    {rotationCode, {{0, 15, true}, {0, 14, false}, {0, 13, false}}, 3},
    {alignmentCode,
     {{1, 0, false}, {1, 2, true}, {1, 3, false}, {1, 1, false}, {1, 4, false}, {1, 5, false}, {1, 6, false},
      {1, 7, false}},
     8},
    {layerCode, {{1, 8, true}, {1, 9, false}, {1, 10, false}, {1, 11, false}}, 4},
};

ListViewToolButton::ListViewToolButton(const QString &text, const QString &iconPath, QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    m_leftBtn->setText(text);
    // The menus must exist before applyMenuWidths runs at the end of the constructor.
    buildMenus();
    m_leftBtn->setIcon(QIcon(iconPath));
    m_leftBtn->setIconSize(QSize(35, 41));
    m_leftBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_leftBtn, &QToolButton::clicked, this, &ListViewToolButton::toolLeftBtnClicked);
    connect(m_rightBtn, &QToolButton::clicked, this, &ListViewToolButton::toolRightBtnClicked);
    m_rightBtn->setIcon(QIcon(ImageHelper::instance()->toolIconPath(triangleIcon)));
    m_rightBtn->setIconSize(QSize(20, 41));
    m_rightBtn->setMaximumWidth(24);
    m_rightBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Helper::getInstance()->setToolButtonPairStyle(this, "black", plainLook, plainLook);
    // Mode 1 selects the enter and leave looks used in enterEvent and leaveEvent.
    m_mode = 1;
    applyMenuWidths();
}

void ListViewToolButton::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("ListViewToolButton");
    resize(436, 187);
    setWindowTitle(tr("Form"));
    m_outerLayout = new QHBoxLayout(this);
    m_outerLayout->setObjectName("horizontalLayout_2");
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_innerLayout = new QHBoxLayout;
    m_innerLayout->setObjectName("horizontalLayout");
    m_leftBtn = new QToolButton(this);
    m_leftBtn->setObjectName("leftBtn");
    m_leftBtn->setPopupMode(QToolButton::DelayedPopup);
    m_leftBtn->setText(tr("File"));
    m_rightBtn = new QToolButton(this);
    m_rightBtn->setObjectName("rightBtn");
    m_rightBtn->setText("...");
    for (QToolButton *part : {m_leftBtn, m_rightBtn}) {
        part->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_innerLayout->addWidget(part);
    }
    m_outerLayout->addLayout(m_innerLayout);
}

int ListViewToolButton::codeOf(const QObject *object)
{
    // Gives 0 for a null object or a missing property, since an invalid QVariant converts to 0.
    return object ? object->property(object->objectName().toLatin1().constData()).toInt() : 0;
}

void ListViewToolButton::initEntry(QAction *action, const EntrySpec &entry)
{
    if (entry.initialiser == 0)
        ImageHelper::instance()->initInsertAction(action, entry.row);
    else
        ImageHelper::instance()->initAlignLayerAction(action, entry.row, true);
}

CCustomMenu *ListViewToolButton::buildMenu(const MenuSpec &row)
{
    // The action group belongs to the menu and the menu to this widget, so all entries are deleted
    // with the button.
    auto *menu = new CCustomMenu(this);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (int i = 0; i < row.count; ++i) {
        auto *action = new QAction(group);
        initEntry(action, row.entries[i]);
        action->setCheckable(true);
        // The group is exclusive, so checking one entry unchecks the others.
        action->setChecked(row.entries[i].startsChecked);
        group->addAction(action);
        menu->addAction(action);
    }
    // The chosen QAction is forwarded as is; LeftMenuWidget turns it into a code.
    connect(group, &QActionGroup::triggered, this, &ListViewToolButton::onLeftMenuRightTriggeredSignals);
    m_menus.insert(row.code, menu);
    return menu;
}

void ListViewToolButton::buildReverseMenu()
{
    auto *menu = new CCustomMenu(this);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    m_reverseAction = new QAction(QIcon(":/icon/icon_whiteblack.png"), tr("Reverse"), group);
    m_reverseAction->setObjectName("black");
    m_reverseAction->setCheckable(true);
    m_reverseAction->setChecked(true);
    m_notYetAction =
        new QAction(QIcon(":/icon/icon_whiteblack.png"), tr("Not yet open, please look forward to it"), group);
    // Disabled, so only the reverse entry can be triggered in this menu.
    m_notYetAction->setEnabled(false);
    for (QAction *action : {m_reverseAction, m_notYetAction}) {
        group->addAction(action);
        menu->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, &ListViewToolButton::onLeftMenuRightTriggeredSignals);
    m_menus.insert(reverseCode, menu);
}

void ListViewToolButton::buildMenus()
{
    // Bar code, 2-D code and shape menus come before the reverse menu.
    for (int i = 0; i < 3; ++i)
        buildMenu(menuSpecs[i]);
    buildReverseMenu();
    for (size_t i = 3; i < std::size(menuSpecs); ++i)
        buildMenu(menuSpecs[i]);
}

void ListViewToolButton::applyMenuWidths()
{
    // Columns: rotation, alignment, layer, reverse.
    static const std::array<MenuWidths::Row, 4> widths = {{{141, 141, 141, 141},
                                                           {156, 180, 200, 141},
                                                           {170, 180, 220, 141},
                                                           {170, 210, 220, 141}}};
    // Menus are passed in the widths table's column order; m_menus.value gives null for a missing
    // code.
    MenuWidths::apply(widths, {m_menus.value(rotationCode), m_menus.value(alignmentCode),
                               m_menus.value(layerCode), m_menus.value(reverseCode)});
}

void ListViewToolButton::retranslateEntries()
{
    m_reverseAction->setText(tr("Reverse"));
    m_notYetAction->setText(tr("Not yet open, please look forward to it"));
    for (const MenuSpec &row : menuSpecs) {
        const QList<QAction *> actions = m_menus.value(row.code)->actions();
        // Entry i of the spec must still be action i of the menu; the bound on actions.size stops
        // at the shorter of the two.
        for (int i = 0; i < row.count && i < actions.size(); ++i) {
            // The checked state is saved before initEntry and restored after, so a language change
            // keeps the current choice.
            const bool checked = actions.at(i)->isChecked();
            initEntry(actions.at(i), row.entries[i]);
            actions.at(i)->setCheckable(true);
            actions.at(i)->setChecked(checked);
        }
    }
}

void ListViewToolButton::setButtonsBackground(const QString &color)
{
    Helper::getInstance()->setToolButtonBorderStyle(m_leftBtn, color, QString(), 0);
    Helper::getInstance()->setToolButtonBorderStyle(m_rightBtn, color, QString(), 0);
}

void ListViewToolButton::setLeftText(const QString &text)
{
    m_leftBtn->setText(text);
}

void ListViewToolButton::setLeftToolTip(const QString &tip)
{
    m_leftBtn->setToolTip(tip);
}

void ListViewToolButton::setRightToolTip(const QString &tip)
{
    m_rightBtn->setToolTip(tip);
}

void ListViewToolButton::showIconPicker()
{
    // Created once, on the first press, as a child of this button; later presses only refresh it.
    // The close connection is made only here, so it exists once.
    if (!m_iconPicker) {
        m_iconPicker = new FontIconWidget(this);
        m_iconPicker->hide();
        connect(&UserLoginDataProc::getInstance(), SIGNAL(closeFontIconWidgetSignal()), m_iconPicker,
                SLOT(close()));
    } else {
        m_iconPicker->refreshWidget();
    }
    // Placed at the button's top-right corner in screen coordinates.
    m_iconPicker->move(mapToGlobal(QPoint(width(), 0)));
    m_iconPicker->show();
}

void ListViewToolButton::toolLeftBtnClicked()
{
    const int code = codeOf(this);
    if (code == iconFontCode) {
        showIconPicker();
        // The icon code is emitted only if currentIconData already holds an icon at this moment;
        // otherwise the press only shows the picker.
        if (currentIconData.isEmpty())
            return;
    }
    emit onLeftMenuTriggeredSignals(code);
}

void ListViewToolButton::toolRightBtnClicked()
{
    // Buttons whose code has no drop-down get null here, and the press does nothing.
    CCustomMenu *menu = m_menus.value(codeOf(this));
    if (!menu)
        return;
    // Set before exec, which blocks until the menu closes, so the leave event caused by the menu
    // is recognised in leaveEvent.
    m_menuOpen = true;
    // The menu opens at the left part's top edge, shifted right by the widget's width, i.e. beside
    // the column.
    menu->exec(m_leftBtn->mapToGlobal(QPoint(0, 0)) + QPoint(width(), 0));
}

void ListViewToolButton::enterEvent(QEvent *event)
{
    // Disabled buttons keep their look on hover.
    if (!isEnabled())
        return;
    if (m_mode == 0)
        setButtonsBackground(hoverLook);
    if (m_mode == 0 || m_mode == 1) {
        // The column answers this by resetting every listed button to the plain background, so the
        // border style set next is the only highlight.
        emit getMouseisLeaveSignal();
        Helper::getInstance()->setToolButtonBorderStyle(m_leftBtn, QString(), QString(), 1);
        Helper::getInstance()->setToolButtonBorderStyle(m_rightBtn, QString(), QString(), 1);
    }
    QWidget::enterEvent(event);
}

void ListViewToolButton::leaveEvent(QEvent *event)
{
    // Mode 0 returns to the plain colour. In mode 1 the first leave after opening a menu only
    // clears m_menuOpen and keeps the look while the menu shows; a later leave restores the left
    // look.
    if (m_mode == 0)
        setButtonsBackground(plainLook);
    else if (m_mode == 1 && !m_menuOpen)
        setButtonsBackground(leftLook);
    else if (m_mode == 1)
        m_menuOpen = false;
    QWidget::leaveEvent(event);
}

void ListViewToolButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        applyMenuWidths();
        retranslateEntries();
    }
    QWidget::changeEvent(event);
}
