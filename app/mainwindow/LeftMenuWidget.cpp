/*
 * Builds the left tool column from one table of button rows and forwards every press as a command
 * code. The table, the m_all vector and the constants reverseButton and rotateButton share one
 * order, so index i means the same button in all three. Left presses arrive as codes from each
 * button. Drop-down choices arrive as actions and are turned into codes by
 * onLeftMenuRightTriggeredSlots, so listeners of onLeftMenuTriggeredsSignals see a single stream.
 * Enabling goes by action id through enableTable, which names buttons by object name.
 */
#include "LeftMenuWidget.h"

#include "Helper.h"
#include "ImageHelper.h"
#include "ListViewToolButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

// One row of the button table; the label and hint stay untranslated here, marked so that tr can
// translate them when applied.
struct LeftMenuWidget::ButtonSpec
{
    const char *text;
    const char *objectName;
    int code;
    int toolIcon;
    // When false the right part is hidden and no drop-down signal is connected.
    bool hasMenu;
    // False leaves the button out of the layout, so it never gets a parent and m_richText owns it.
    bool inColumn;
    const char *hint;
};

// Building order; the rich-text button is built but never placed.
const LeftMenuWidget::ButtonSpec LeftMenuWidget::buttonSpecs[] = {
    {QT_TR_NOOP("Text"), "text", 8195, 0, false, true,
     QT_TR_NOOP("Text\nHold down the left button to move \nthe mouse to create text to the label.")},
    {QT_TR_NOOP("Rich Text"), "richtext", 8194, 1, false, false,
     QT_TR_NOOP("Richtext\nHold down the left button to move the \nmouse to create rich text")},
    {QT_TR_NOOP("BarCode"), "barcode", 8196, 2, true, true,
     QT_TR_NOOP("Barcode\nPress and hold the left button to move the mouse to create a bar code, \nand the "
                "right button to select the bar code type")},
    {QT_TR_NOOP("QRCode"), "qrcode", 8197, 3, true, true,
     QT_TR_NOOP("QRCode\nPress and hold the left button to move the mouse to create a qr code, \nand the right "
                "button to select the type of qr code.")},
    {QT_TR_NOOP("Image"), "image", 8198, 4, false, true,
     QT_TR_NOOP("Image\nHold down the left button to move the mouse to create images, \nattributes can replace "
                "images.")},
    {QT_TR_NOOP("Graph"), "rects", 8200, 7, true, true,
     QT_TR_NOOP("Graph\nPress and hold the left button to move the mouse to create a graph, \nand right click to "
                "select a graph type.")},
    {QT_TR_NOOP("Icon"), "fonticon", 8201, 8, false, true,
     QT_TR_NOOP("Icon\nHold down the left button to pop up a list of ICONS to select industry icons.")},
    {QT_TR_NOOP("Table"), "table", 8202, 9, false, true,
     QT_TR_NOOP("Table\nClick the left mouse button to create a table.")},
    {QT_TR_NOOP("Reverse"), "blackWhite", 8203, 6, false, true,
     QT_TR_NOOP("Reverse\nChange font reverse property.")},
    {QT_TR_NOOP("Rotate"), "rotate", 34, 10, true, true,
     QT_TR_NOOP("Rotate\nRotate the selected object.\nRight click to select rotation direction.")},
    {QT_TR_NOOP("Align"), "alignment", 26, 11, true, true,
     QT_TR_NOOP("Align\nLeft-align the selected object.Right click to select alignment.")},
    {QT_TR_NOOP("Layer"), "lay", 37, 12, true, true,
     QT_TR_NOOP("Layer\nMove the selected layer up.Right click to select layer arrangement.")},
};

namespace {

// Indexes into both buttonSpecs and m_all; they must move with any reordering of the table.
constexpr size_t reverseButton = 8;
constexpr size_t rotateButton = 9;

// Action id -> the buttons it switches, by their object names, in order.
struct EnableRow
{
    int actionId;
    std::vector<const char *> buttons;
};

// Built once on first use. Several ids can switch the same button, e.g. alignment appears under
// both 12289 and 12292.
const std::vector<EnableRow> &enableTable()
{
    static const std::vector<EnableRow> table = {
        {8193, {"text", "richtext", "barcode", "qrcode", "image", "rects", "fonticon", "table", "blackWhite"}},
        {8203, {"blackWhite"}},
        {12289, {"rotate", "lay", "alignment"}},
        {12292, {"alignment"}},
        {12293, {"rotate"}},
        {12294, {"lay"}},
    };
    return table;
}

} // namespace

LeftMenuWidget::LeftMenuWidget(QWidget *parent) : QWidget(parent)
{
    // Buttons go into m_itemLayout, so the layouts must exist first.
    setupUi();
    buildButtons();
}

LeftMenuWidget::~LeftMenuWidget() = default;

void LeftMenuWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("LeftMenuWidget");
    resize(153, 914);
    setWindowTitle(tr("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout_2");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *leftWidget = new QWidget(this);
    leftWidget->setObjectName("leftWidget");
    outer->addWidget(leftWidget);
    auto *column = new QVBoxLayout(leftWidget);
    column->setObjectName("verticalLayout");
    column->setSpacing(0);
    column->setContentsMargins(1, 0, 0, 0);
    m_itemLayout = new QVBoxLayout;
    m_itemLayout->setObjectName("itemLayout");
    m_itemLayout->setSpacing(0);
    column->addLayout(m_itemLayout);
    // The expanding spacer under the button layout keeps the buttons packed at the top when the
    // column is taller than they need.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void LeftMenuWidget::buildButtons()
{
    m_line = new QFrame;
    m_line->setObjectName("line");
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setStyleSheet("margin-left:10px; margin-right:10px; border-style:none;border-bottom:1px solid #E5E5E5;");
    for (size_t i = 0; i < std::size(buttonSpecs); ++i) {
        const ButtonSpec &row = buttonSpecs[i];
        // Created without a parent; adding it to the layout later makes the column's widget its
        // parent.
        auto *button = new ListViewToolButton(tr(row.text), ImageHelper::instance()->toolIconPath(row.toolIcon));
        button->setObjectName(row.objectName);
        // codeOf reads the code back from the property named after the object name, e.g. the
        // "rotate" button holds 34 in property "rotate".
        button->setProperty(row.objectName, row.code);
        if (!row.hasMenu)
            button->rightButton()->hide();
        applyTexts(button, row);
        connect(button, &ListViewToolButton::onLeftMenuTriggeredSignals, this,
                &LeftMenuWidget::onLeftMenuTriggeredsSignals);
        if (row.hasMenu)
            connect(button, &ListViewToolButton::onLeftMenuRightTriggeredSignals, this,
                    &LeftMenuWidget::onLeftMenuRightTriggeredSlots);
        m_all.push_back(button);
        // Only the button left out of the column goes to the unique_ptr; placed buttons are
        // deleted through their parent instead.
        if (!row.inColumn)
            m_richText.reset(button);
    }
    for (size_t i = 0; i < m_all.size(); ++i) {
        // The separator goes in just before the rotate button, splitting the creating tools from
        // the rotate, align and layer tools.
        if (i == rotateButton)
            m_itemLayout->addWidget(m_line);
        if (buttonSpecs[i].inColumn)
            m_itemLayout->addWidget(m_all[i]);
    }
    m_line->raise();
    m_itemLayout->setContentsMargins(0, 0, 0, 0);
    // findChildren searches recursively, so this picks up only placed buttons; the parentless
    // rich-text button is not among them.
    m_buttons = findChildren<ListViewToolButton *>();
    // A button's enter event emits this, which resets all listed buttons to the plain colour
    // before that button styles itself.
    for (ListViewToolButton *button : qAsConst(m_buttons))
        connect(button, SIGNAL(getMouseisLeaveSignal()), this, SLOT(setListViewToolBtn()));
}

void LeftMenuWidget::applyTexts(ListViewToolButton *button, const ButtonSpec &row)
{
    button->setLeftText(tr(row.text));
    button->setLeftToolTip(tr(row.hint));
    if (row.hasMenu)
        button->setRightToolTip(tr(row.hint));
}

ListViewToolButton *LeftMenuWidget::button(const QString &objectName) const
{
    // Searches m_all rather than the children so the rich-text button is found too; an unknown
    // name gives null.
    for (ListViewToolButton *button : m_all) {
        if (button->objectName() == objectName)
            return button;
    }
    return nullptr;
}

void LeftMenuWidget::onLeftMenuRightTriggeredSlots(QAction *entry)
{
    // A drop-down choice is reported through the same signal as a left press; a null action gives
    // code 0.
    emit onLeftMenuTriggeredsSignals(ListViewToolButton::codeOf(entry));
}

void LeftMenuWidget::setListViewToolBtn()
{
    for (ListViewToolButton *button : qAsConst(m_buttons))
        button->setButtonsBackground("#f7f7f7");
}

void LeftMenuWidget::setButtonEnabled(ListViewToolButton *button, bool enabled)
{
    button->setEnabled(enabled);
    // The text colour follows the state, dark when enabled and grey when disabled, with both
    // backgrounds kept plain.
    Helper::getInstance()->setToolButtonPairStyle(button, enabled ? "black" : "#5d5d5d", "#f7f7f7", "#f7f7f7");
}

void LeftMenuWidget::setEnable(int actionId, bool enabled)
{
    // Every row with a matching id is applied and an unknown id changes nothing; e.g.
    // setEnable(12289, false) disables rotate, lay and alignment in that order.
    for (const EnableRow &row : enableTable()) {
        if (row.actionId != actionId)
            continue;
        for (const char *name : row.buttons) {
            // Names the table lists but no button carries are skipped.
            if (ListViewToolButton *target = button(name))
                setButtonEnabled(target, enabled);
        }
    }
}

void LeftMenuWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(QCoreApplication::translate("LeftMenuWidget", "Form"));
        // Texts are reapplied by index, relying on m_all following buttonSpecs.
        for (size_t i = 0; i < m_all.size(); ++i)
            applyTexts(m_all[i], buttonSpecs[i]);
        // The reverse button's object name must stay "blackWhite" because its code property,
        // setEnable and button() all go by that name.
        m_all[reverseButton]->setObjectName("blackWhite");
    }
    QWidget::changeEvent(event);
}
