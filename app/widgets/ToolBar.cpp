/*
 * Builds a grid of picture buttons from the Buttons table and reports every click by the button's
 * object name. setupUi creates and places the buttons, and retranslateUi fills in their texts,
 * tooltips and shortcuts, again on each language change. The constructor then puts every
 * QToolButton child into one QButtonGroup whose buttonClicked signal reaches onToolbarClicked.
 * setActionEnabled looks a numeric id up in the Actions table and switches the named buttons. Both
 * tables name buttons only by object name, which button() resolves with findChild, so the names
 * must match between them.
 */
#include "ToolBar.h"

#include "FileMenuButton.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>

namespace {

// Resource folder prefixes. buttonIcon appends ButtonSpec picture names to them directly, so each
// prefix keeps its trailing slash.
const char *const NormalFolder = ":/pcicon/toolbaricon/nromal/";
const char *const GrayFolder = ":/pcicon/toolbaricon/gray/";

// How a button looks while disabled. None gives no disabled picture, so QIcon derives one from the
// normal picture. Gray uses grayPicture from GrayFolder. Normal shows the normal picture
// unchanged.
enum class Disabled
{
    None,
    Gray,
    Normal
};

// One row per button: setupUi places and styles it, buttonIcon builds its icon, and retranslateUi
// sets its texts. text, toolTip and shortcut hold untranslated source strings in the ToolBar
// context. toolTip and shortcut may be null, and grayPicture is read only for Disabled::Gray.
struct ButtonSpec
{
    const char *name;
    // Grid column in toolbarWidget's layout. Numbers may skip, and two single-row buttons can
    // share a column one above the other, as cutBtn over copyBtn in column 11.
    int column;
    int row; // 0 or 1; a two-row button stands in row 0 and spans both
    // Also picks where the text goes: under the icon when true, beside it when false. row is
    // ignored for these buttons.
    bool twoRows;
    QSize iconSize; // invalid: the style's default
    const char *picture;
    Disabled disabled;
    const char *grayPicture;
    const char *text;
    const char *toolTip;
    const char *shortcut;
};

// Table order is creation order. QT_TRANSLATE_NOOP only marks the strings for extraction; tr
// translates them later. The fileMenuBtn name must stay as it is, because setupUi compares it to
// build a FileMenuButton instead.
const ButtonSpec Buttons[] = {
    {"fileMenuBtn", 4, 0, true, QSize(38, 32), "file.png", Disabled::None, nullptr,
     QT_TRANSLATE_NOOP("ToolBar", "File"), nullptr, nullptr},
    {"newFileBtn", 5, 0, true, QSize(36, 36), "new.png", Disabled::None, nullptr,
     QT_TRANSLATE_NOOP("ToolBar", "New"), QT_TRANSLATE_NOOP("ToolBar", "New (Ctrl+N)\nCreate a new document"),
     nullptr},
    {"openFileBtn", 6, 0, true, QSize(36, 36), "open.png", Disabled::None, nullptr,
     QT_TRANSLATE_NOOP("ToolBar", "Open"),
     QT_TRANSLATE_NOOP("ToolBar", "Open (Ctrl+O)\nOpen an existing document"), nullptr},
    {"saveBtn", 7, 0, true, QSize(36, 36), "save.png", Disabled::Gray, "save-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Save"),
     QT_TRANSLATE_NOOP("ToolBar", "Save (Ctrl+S)\nSave the active document"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+S")},
    {"cutBtn", 11, 0, false, QSize(25, 25), "shear.png", Disabled::Gray, "shear-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Cut"),
     QT_TRANSLATE_NOOP("ToolBar", "Cut (Ctrl+X)\nCut the selection and put it on the Clipboard"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+X")},
    {"copyBtn", 11, 1, false, QSize(25, 25), "copy.png", Disabled::Gray, "copy-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Copy"),
     QT_TRANSLATE_NOOP("ToolBar", "Copy (Ctrl+C)\nCopy the selection and put it on the Clipboard"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+C")},
    {"delBtn", 14, 0, false, QSize(25, 25), "delete.png", Disabled::Gray, "delete-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Delete"),
     QT_TRANSLATE_NOOP("ToolBar", "Delete (Delete)\nDeletes the selected object"),
     QT_TRANSLATE_NOOP("ToolBar", "Del")},
    {"pasteBtn", 14, 1, false, QSize(25, 25), "paste.png", Disabled::Gray, "paste-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Paste"),
     QT_TRANSLATE_NOOP("ToolBar", "Paste (Ctrl+V)\nInsert Clipboard contents"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+V")},
    {"undoBtn", 15, 0, true, QSize(36, 36), "revoke_default.png", Disabled::Gray, "revoke_disable.png",
     QT_TRANSLATE_NOOP("ToolBar", "Undo"),
     QT_TRANSLATE_NOOP("ToolBar", "Undo (Ctrl+Z)\nUndo the last action"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+Z")},
    {"redoBtn", 20, 0, true, QSize(36, 36), "redo_default.png", Disabled::Gray, "redo_disable.png",
     QT_TRANSLATE_NOOP("ToolBar", "Redo"),
     QT_TRANSLATE_NOOP("ToolBar", "Redo (Ctrl+Y)\nRedo the previously undone action"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+Y")},
    {"labelRotateBtn", 21, 0, true, QSize(36, 36), "paperrotation.png", Disabled::Gray,
     "paperrotation-gray.png", QT_TRANSLATE_NOOP("ToolBar", "Label Rotate"),
     QT_TRANSLATE_NOOP("ToolBar", "Label Rotate\nRotate the edit page view"), nullptr},
    {"labelSizeBtn", 22, 0, true, QSize(36, 36), "Labelsetting.png", Disabled::Gray, "Labelsetting-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Label Setup"),
     QT_TRANSLATE_NOOP("ToolBar", "Label Setup\nModify label format and change printer property"), nullptr},
    {"fitWindowBtn", 23, 0, true, QSize(36, 36), "Adaptivewindow.png", Disabled::Gray,
     "Adaptivewindow-gray.png", QT_TRANSLATE_NOOP("ToolBar", "Fit"),
     QT_TRANSLATE_NOOP("ToolBar", "Fit (Ctrl + Alt + \"0\")\nScale label area to fit in window view area"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+Alt+0")},
    {"zoomOutBtn", 24, 0, true, QSize(36, 36), "narrow.png", Disabled::Gray, "narrow-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Zoom Out"),
     QT_TRANSLATE_NOOP("ToolBar", "Zoom Out (Ctrl -)\nReduce diplay area"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+-")},
    {"zoomInBtn", 25, 0, true, QSize(36, 36), "enlarge.png", Disabled::Gray, "enlarge-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Zoom In"),
     QT_TRANSLATE_NOOP("ToolBar", "Zoom In (Ctrl +)\nEnlarge diplay area"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl++")},
    {"updateBtn", 28, 0, false, QSize(), "Refresh.png", Disabled::Gray, "Refresh-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Refresh"), QT_TRANSLATE_NOOP("ToolBar", "Refresh\nRefresh database"),
     nullptr},
    {"dataBaseBtn", 28, 1, false, QSize(), "Databasemanagement.png", Disabled::Normal, nullptr,
     QT_TRANSLATE_NOOP("ToolBar", "Database"),
     QT_TRANSLATE_NOOP("ToolBar", "Database\nSelect database use in the label"), nullptr},
    {"frontBtn", 29, 0, false, QSize(), "Upperbardata.png", Disabled::Gray, "Upperbardata-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "Previous"),
     QT_TRANSLATE_NOOP("ToolBar", "Previous (ALT+LEFT)\nMove to previous record"), nullptr},
    {"nextBtn", 29, 1, false, QSize(), "Nextbardata.png", Disabled::Gray, "Nextbardata-gary.png",
     QT_TRANSLATE_NOOP("ToolBar", "Next"),
     QT_TRANSLATE_NOOP("ToolBar", "Next (ALT+RIGHT)\nMove to next record"), nullptr},
    {"firstBtn", 31, 0, false, QSize(), "Mostforwarddata.png", Disabled::Gray, "Mostforwarddata-gray.png",
     QT_TRANSLATE_NOOP("ToolBar", "First"),
     QT_TRANSLATE_NOOP("ToolBar", "First (Ctrl+Home)\nMove to first record"), nullptr},
    {"lastBtn", 31, 1, false, QSize(), "Finaldata.png", Disabled::Normal, nullptr,
     QT_TRANSLATE_NOOP("ToolBar", "Last"),
     QT_TRANSLATE_NOOP("ToolBar", "Last (Ctrl+End)\nMove to last record"), nullptr},
    {"printBtn", 33, 0, true, QSize(36, 36), "Printing.png", Disabled::Gray, "Printing-gary.png",
     QT_TRANSLATE_NOOP("ToolBar", "Print"),
     QT_TRANSLATE_NOOP("ToolBar", "Print (Ctrl+P)\nPrint the active document"),
     QT_TRANSLATE_NOOP("ToolBar", "Ctrl+P")},
};

#undef TB

// The separator lies between the last record buttons (column 31) and printBtn (33). The expanding
// spacer after printBtn pushes every button to the left.
const int SeparatorColumn = 32;
const int SpacerColumn = 34;

// Up to five button names per action id. Aggregate initialization leaves the unused slots null,
// and setActionEnabled skips them.
struct ActionButtons
{
    int actionId;
    const char *buttons[5];
};

// Which buttons each action id switches.
const ActionButtons Actions[] = {
    {1, {"newFileBtn", "openFileBtn"}},
    {4, {"saveBtn"}},
    {14, {"printBtn"}},
    {15, {"labelSizeBtn"}},
    {4097, {"cutBtn", "copyBtn", "delBtn"}},
    {4098, {"undoBtn"}},
    {4099, {"redoBtn"}},
    {4103, {"pasteBtn"}},
    {16385, {"updateBtn", "frontBtn", "nextBtn", "firstBtn", "lastBtn"}},
    {16386, {"dataBaseBtn"}},
    {16389, {"frontBtn", "firstBtn"}},
    {16390, {"nextBtn", "lastBtn"}},
    {20481, {"labelRotateBtn", "zoomInBtn", "zoomOutBtn", "fitWindowBtn"}},
    {20482, {"zoomInBtn"}},
    {20483, {"zoomOutBtn"}},
    {20484, {"fitWindowBtn"}},
};

// The normal picture is always added. Only the disabled picture depends on the entry's Disabled
// value.
QIcon buttonIcon(const ButtonSpec &entry)
{
    QIcon icon;
    icon.addFile(QLatin1String(NormalFolder) + QLatin1String(entry.picture), QSize(), QIcon::Normal,
                 QIcon::Off);
    if (entry.disabled == Disabled::Gray)
        icon.addFile(QLatin1String(GrayFolder) + QLatin1String(entry.grayPicture), QSize(), QIcon::Disabled,
                     QIcon::Off);
    else if (entry.disabled == Disabled::Normal)
        icon.addFile(QLatin1String(NormalFolder) + QLatin1String(entry.picture), QSize(), QIcon::Disabled,
                     QIcon::Off);
    return icon;
}

} // namespace

// setupUi must run first. The group takes only the QToolButton children that exist at this point,
// the FileMenuButton among them, so a button added later would report no clicks.
ToolBar::ToolBar(QWidget *parent) : QWidget(parent)
{
    setupUi();
    m_buttonGroup = new QButtonGroup(this);
    for (QToolButton *toolButton : findChildren<QToolButton *>())
        m_buttonGroup->addButton(toolButton);
    // String-based connect. The slot receives the clicked button, whose object name becomes the
    // emitted signal's argument.
    connect(m_buttonGroup, SIGNAL(buttonClicked(QAbstractButton *)), this,
            SLOT(onToolbarClicked(QAbstractButton *)));
}

ToolBar::~ToolBar() = default;

void ToolBar::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ToolBar"));

    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    // Both scroll bars are off, and widgetResizable makes the contents follow the area's size.
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("toolBarScrollArea"));
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    outer->addWidget(scrollArea);

    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QGridLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("gridLayout_3"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidget(contents);

    auto *groupBox = new QGroupBox(contents);
    groupBox->setObjectName(QStringLiteral("backGroupBox"));
    groupBox->setTitle(QString());
    contentsLayout->addWidget(groupBox, 0, 0);
    auto *groupLayout = new QHBoxLayout(groupBox);
    groupLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    groupLayout->setSpacing(0);
    groupLayout->setContentsMargins(0, 0, 0, 0);

    auto *toolbarWidget = new QWidget(groupBox);
    toolbarWidget->setObjectName(QStringLiteral("toolbarWidget"));
    groupLayout->addWidget(toolbarWidget);
    auto *grid = new QGridLayout(toolbarWidget);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    // 10 px between columns and none between rows, so two stacked single-row buttons touch.
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(10, 0, 0, 0);

    for (const ButtonSpec &entry : Buttons) {
        QToolButton *toolButton;
        // The file-menu entry gets a FileMenuButton, kept in m_fileMenuButton for
        // getFileMenuButton. Every other entry gets a plain QToolButton.
        if (qstrcmp(entry.name, "fileMenuBtn") == 0) {
            m_fileMenuButton = new FileMenuButton(toolbarWidget);
            toolButton = m_fileMenuButton;
        } else {
            toolButton = new QToolButton(toolbarWidget);
        }
        toolButton->setObjectName(QLatin1String(entry.name));
        toolButton->setAutoRaise(true);
        toolButton->setIcon(buttonIcon(entry));
        // An invalid QSize, such as the record buttons' QSize(), keeps the style's default icon
        // size.
        if (entry.iconSize.isValid())
            toolButton->setIconSize(entry.iconSize);
        toolButton->setToolButtonStyle(entry.twoRows ? Qt::ToolButtonTextUnderIcon
                                                    : Qt::ToolButtonTextBesideIcon);
        // A two-row button spans rows 0 and 1 of its column. The others take the single cell given
        // by row.
        if (entry.twoRows)
            grid->addWidget(toolButton, 0, entry.column, 2, 1);
        else
            grid->addWidget(toolButton, entry.row, entry.column);
    }
    // setActionEnabled with id 1 can switch this button later.
    button("openFileBtn")->setEnabled(true);

    auto *line = new QFrame(toolbarWidget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Raised);
    line->setLineWidth(1);
    line->setMinimumWidth(1);
    line->setMaximumWidth(1);
    // The separator spans both rows in SeparatorColumn. The spacer in SpacerColumn takes the
    // remaining width.
    grid->addWidget(line, 0, SeparatorColumn, 2, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, SpacerColumn, 2,
                  1);

    // retranslateUi must come before addPlatformRedoKeys, because the redo button's Ctrl+Y
    // shortcut has to be set before it is compared. connectSlotsByName comes last, once every
    // child has its object name.
    retranslateUi();
    addPlatformRedoKeys();
    QMetaObject::connectSlotsByName(this);
}

void ToolBar::addPlatformRedoKeys()
{
    // Users of other programs press the platform's Redo (Ctrl+Shift+Z here);
    // the button keeps Ctrl+Y, and a key bound twice would fire neither.
    QToolButton *redo = button("redoBtn");
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Redo)) {
        // A binding equal to the button's own shortcut is skipped, so each key ends up bound once.
        if (key.matches(redo->shortcut()) == QKeySequence::ExactMatch)
            continue;
        auto *shortcut = new QShortcut(key, this);
        // The shortcut is parented to the toolbar and uses the default window context. Pressing it
        // clicks the button, which follows the mouse path through the group. click() does nothing
        // while the button is disabled.
        connect(shortcut, &QShortcut::activated, redo, &QToolButton::click);
    }
}

void ToolBar::retranslateUi()
{
    setWindowTitle(tr("Form"));
    for (const ButtonSpec &entry : Buttons) {
        QToolButton *toolButton = button(entry.name);
        // tr looks the table strings up in the ToolBar context, the same context QT_TRANSLATE_NOOP
        // marked them with.
        toolButton->setText(tr(entry.text));
        if (entry.toolTip)
            toolButton->setToolTip(tr(entry.toolTip));
        if (entry.shortcut)
            toolButton->setShortcut(QKeySequence(tr(entry.shortcut)));
    }
}

QToolButton *ToolBar::button(const char *name) const
{
    // findChild searches recursively and returns nullptr for an unknown name. Every name passed
    // here comes from Buttons or Actions, and all Actions names appear in Buttons.
    return findChild<QToolButton *>(QLatin1String(name));
}

void ToolBar::setActionEnabled(int actionId, bool enabled)
{
    // Linear scan that stops at the first matching id; the ids in Actions are unique. Buttons
    // shared between ids take the last call, e.g. 16385 enabling frontBtn and then 16389 with
    // false disables it.
    for (const ActionButtons &action : Actions) {
        if (action.actionId != actionId)
            continue;
        for (const char *name : action.buttons) {
            // Skips the null slots left after a short name list.
            if (name)
                button(name)->setEnabled(enabled);
        }
        return;
    }
}

void ToolBar::onToolbarClicked(QAbstractButton *clicked)
{
    // Emits the object name, for example "saveBtn". Shortcut activations arrive here as well.
    emit onToolButtonTriggeredSignal(clicked->objectName());
}

void ToolBar::changeEvent(QEvent *event)
{
    // Texts are rebuilt on every language change. The extra redo shortcuts made in setupUi are not
    // rebuilt.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
