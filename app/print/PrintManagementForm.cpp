/*
 * Builds the Print Preview dialog's widget tree in code and keeps its translated texts current.
 * setupUi sizes the dialog and stacks a title row over a body row; setupLeftPanel fills that row's
 * fixed-width left panel with the printer, direction, Bluetooth, setting, record-table and print
 * sections, and setupRightColumn fills the column beside it with the title labels, the preview
 * area and the zoom and record tool row. Every widget is stored in a member the dialog reads
 * later, so setupUi must run before retranslateUi or retranslateState, which dereference them.
 * retranslateUi sets the fixed texts; retranslateState re-derives the texts that depend on state:
 * the connection button, the page count and the placeholder rows of the printer list.
 */
#include "PrintManagementForm.h"

#include "MySpinBox.h"
#include "PageCountText.h"
#include "TitleWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Starting size of the dialog; the layouts and size policies below decide how the parts share it.
constexpr int kWidth = 1070;
constexpr int kHeight = 728;
// Used as a maximum wherever a dimension must not be capped, so a widget can grow in that
// direction while its other dimension stays fixed.
constexpr int kUnlimited = 16777215;
// Local aliases of the form's constants: the left panel's fixed width and the upper bound of the
// number spin box.
constexpr int kPanelWidth = PrintManagementForm::kPanelWidth;
constexpr int kCopiesCap = PrintManagementForm::kCopiesCap;

// The two resource pictures of one direction button, unchecked and checked; the table below has
// one row per button in the order 0°, 90°, 180°.
struct DirectionPictures
{
    const char *normal;
    const char *checked;
};
const DirectionPictures kDirectionPictures[] = {
    {":/pcicon/printericon/direction0_normal.png", ":/pcicon/printericon/direction0_checked.png"},
    {":/pcicon/printericon/direction90_normal.png", ":/pcicon/printericon/direction90_checked.png"},
    {":/pcicon/printericon/direction180_normal.png", ":/pcicon/printericon/direction180_checked.png"},
};

// The connection button names how the chosen printer is reached, by its
// print method (0 a driver queue, 1 commands over USB); without a printer it
// keeps the USB text.
const char *const kConnectionTexts[] = {
    QT_TRANSLATE_NOOP("PrintManagement", "Print via driver"),
    QT_TRANSLATE_NOOP("PrintManagement", "Print via USB"),
};
// Index of the USB text, which is also the highest method value with its own text; it is the
// fallback when the chosen printer carries no known method.
constexpr int kUsbConnectionText = 1;

// Creates a widget with a parent, so the parent's child list owns and deletes it, and gives it the
// object name it is looked up or styled by.
template <class W> W *make(QWidget *parent, const char *name)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
// With a parent widget the layout is installed on that widget; with nullptr it belongs to no one
// until a later addLayout or addItem adopts it, so each parentless layout below must be added
// somewhere.
template <class L> L *layout(QWidget *parent, const char *name, int spacing, const QMargins &margins)
{
    auto *box = parent ? new L(parent) : new L;
    box->setObjectName(QLatin1String(name));
    box->setSpacing(spacing);
    box->setContentsMargins(margins);
    return box;
}
// The preview tool row's button: a flat, icon-only 32 x 32 button whose icon size is given per
// picture, since the pictures differ in size.
QToolButton *toolButton(QWidget *parent, const char *name, const char *icon, const QSize &iconSize)
{
    QToolButton *button = make<QToolButton>(parent, name);
    button->setFixedSize(32, 32);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(iconSize);
    return button;
}

} // namespace

// Callers pass an id of 0, 1 or 2, the rows of kDirectionPictures; checked picks the picture for
// the selected state.
QString PrintManagementForm::directionPicture(int id, bool checked)
{
    return QLatin1String(checked ? kDirectionPictures[id].checked : kDirectionPictures[id].normal);
}

bool PrintManagementForm::numberChosen() const
{
    return numberRadioButton->isChecked();
}

bool PrintManagementForm::rangeChosen() const
{
    return rangePrintRadioButton->isChecked();
}

// Frame of the dialog: a 1-px margin around the background widget, a title row fixed at 48 px
// high, then the body row with 30 px between its two columns and 24 px above and below.
void PrintManagementForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("PrintManagement"));
    dialog->resize(kWidth, kHeight);
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    verticalLayout = layout<QVBoxLayout>(dialog, "verticalLayout", 0, QMargins(1, 1, 1, 1));
    backGroundWidget = make<QWidget>(dialog, "backGroundWidget");
    backGroundWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout->addWidget(backGroundWidget);
    verticalLayout_9 = layout<QVBoxLayout>(backGroundWidget, "verticalLayout_9", 0, QMargins());

    titleWidget = make<TitleWidget>(backGroundWidget, "titleWidget");
    titleWidget->setMinimumSize(920, 48);
    titleWidget->setMaximumSize(kUnlimited, 48);
    verticalLayout_9->addWidget(titleWidget);

    // Parentless: it only takes effect once verticalLayout_9 adopts it on the next line.
    horizontalLayout_8 = layout<QHBoxLayout>(nullptr, "horizontalLayout_8", 30, QMargins(0, 24, 0, 24));
    verticalLayout_9->addLayout(horizontalLayout_8);
    // setupLeftPanel creates widget_2, so it must run before widget_2 is added; the same holds for
    // setupRightColumn and verticalLayout_4.
    setupLeftPanel();
    horizontalLayout_8->addWidget(widget_2);
    setupRightColumn();
    horizontalLayout_8->addLayout(verticalLayout_4);
}

// Top to bottom: the printer section, the direction row, the Bluetooth row, the setting section, a
// fixed gap, the record tabs (which take the spare height) and the print button.
void PrintManagementForm::setupLeftPanel()
{
    widget_2 = make<QWidget>(backGroundWidget, "widget_2");
    widget_2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The panel keeps kPanelWidth exactly, whatever the dialog's width; only its height can grow,
    // from 542 px.
    widget_2->setMinimumSize(kPanelWidth, 542);
    widget_2->setMaximumSize(kPanelWidth, kUnlimited);
    verticalLayout_8 = layout<QVBoxLayout>(widget_2, "verticalLayout_8", 8, QMargins(24, 0, 0, 0));

    verticalLayout_2 = layout<QVBoxLayout>(nullptr, "verticalLayout_2", 8, QMargins());
    printLabel = make<QLabel>(widget_2, "printLabel");
    verticalLayout_2->addWidget(printLabel);
    usbRadioButton = make<QRadioButton>(widget_2, "usbRadioButton");
    verticalLayout_2->addWidget(usbRadioButton);
    // The 20-px left margin sets the printer list and its Set button in under the connection radio
    // button.
    horizontalLayout_13 = layout<QHBoxLayout>(nullptr, "horizontalLayout_13", 16, QMargins(20, 0, 0, 0));
    driverCombox = make<QComboBox>(widget_2, "driverCombox");
    driverCombox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    driverCombox->setView(new QListView(driverCombox));
    horizontalLayout_13->addWidget(driverCombox);
    printProToolButton = make<QToolButton>(widget_2, "printProToolButton");
    printProToolButton->setMaximumHeight(24);
    horizontalLayout_13->addWidget(printProToolButton);
    verticalLayout_2->addLayout(horizontalLayout_13);
    printToFileCheckBox = make<QCheckBox>(widget_2, "printToFileCheckBox");
    // Print to file starts off, so a new dialog prints to the printer.
    printToFileCheckBox->setChecked(false);
    verticalLayout_2->addWidget(printToFileCheckBox);

    printDirectionLayoutWidget = make<QWidget>(widget_2, "printDirectionLayoutWidget");
    printDirectionLayoutWidget->setMinimumHeight(62);
    auto *directionLayout = layout<QVBoxLayout>(printDirectionLayoutWidget, "directionLayout", 0, QMargins());
    printDirectionLabel = make<QLabel>(printDirectionLayoutWidget, "printDirectionLabel");
    printDirectionLabel->setMinimumHeight(20);
    directionLayout->addWidget(printDirectionLabel);
    printDirectionWidget = make<QWidget>(printDirectionLayoutWidget, "printDirectionWidget");
    printDirectionWidget->setMinimumHeight(32);
    auto *row = layout<QHBoxLayout>(printDirectionWidget, "printDirectionRow", 8, QMargins(5, 4, 4, 4));
    // Pointers to the three members, so the loop below fills printDirectionBtn0, 90 and 180 in
    // turn; the order matches kDirectionPictures, so button i starts with picture i.
    QToolButton **buttons[] = {&printDirectionBtn0, &printDirectionBtn90, &printDirectionBtn180};
    const char *names[] = {"printDirectionBtn0", "printDirectionBtn90", "printDirectionBtn180"};
    for (int i = 0; i < 3; ++i) {
        QToolButton *button = make<QToolButton>(printDirectionWidget, names[i]);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMinimumSize(80, 24);
        button->setMaximumSize(kUnlimited, 24);
        button->setIcon(QIcon(QLatin1String(kDirectionPictures[i].normal)));
        // The pictures' own size: at 50 x 20 the texts no longer fit the 400-px panel.
        button->setIconSize(QSize(20, 20));
        // Text beside the icon: retranslateUi gives each button its direction name.
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->addWidget(button);
        *buttons[i] = button;
    }
    // The stretch keeps the three buttons packed at the left rather than spread over the panel.
    row->addStretch();
    directionLayout->addWidget(printDirectionWidget);
    verticalLayout_2->addWidget(printDirectionLayoutWidget);

    bluetoothRadioButton = make<QRadioButton>(widget_2, "bluetoothRadioButton");
    verticalLayout_2->addWidget(bluetoothRadioButton);
    horizontalLayout_14 = layout<QHBoxLayout>(nullptr, "horizontalLayout_14", 16, QMargins(20, 0, 0, 0));
    // A plain widget laid out to look like a combo box: the device's icon, its name and an arrow
    // button in one framed row.
    bluetoothCombox = make<QWidget>(widget_2, "bluetoothCombox");
    auto *btRow = layout<QHBoxLayout>(bluetoothCombox, "bluetoothComboxLayout", 6, QMargins(1, 1, 1, 1));
    itemIconLabel = make<QLabel>(bluetoothCombox, "itemIconLabel");
    itemIconLabel->setFixedSize(18, 18);
    btRow->addWidget(itemIconLabel);
    itemTextLabel = make<QLabel>(bluetoothCombox, "itemTextLabel");
    itemTextLabel->setFixedWidth(230);
    // Plain text, so a device name is always shown as typed and never read as rich-text markup.
    itemTextLabel->setTextFormat(Qt::PlainText);
    btRow->addWidget(itemTextLabel);
    btRow->addStretch();
    popupButton = make<QPushButton>(bluetoothCombox, "popupButton");
    popupButton->setMinimumSize(24, 24);
    popupButton->setMaximumWidth(24);
    popupButton->setIcon(QIcon(QStringLiteral(":/pcicon/proWidget/downArrowBlack.png")));
    btRow->addWidget(popupButton);
    horizontalLayout_14->addWidget(bluetoothCombox);
    bluetoothProToolButton = make<QToolButton>(widget_2, "bluetoothProToolButton");
    bluetoothProToolButton->setMaximumHeight(24);
    horizontalLayout_14->addWidget(bluetoothProToolButton);
    verticalLayout_2->addLayout(horizontalLayout_14);
    verticalLayout_8->addLayout(verticalLayout_2);

    verticalLayout_5 = layout<QVBoxLayout>(nullptr, "verticalLayout_5", 8, QMargins());
    setLabel = make<QLabel>(widget_2, "setLabel");
    verticalLayout_5->addWidget(setLabel);
    horizontalLayout_5 = layout<QHBoxLayout>(nullptr, "horizontalLayout_5", 8, QMargins());
    numberRadioButton = make<QRadioButton>(widget_2, "numberRadioButton");
    numberRadioButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    numberRadioButton->setMinimumSize(112, 22);
    horizontalLayout_5->addWidget(numberRadioButton);
    printNumberSpinBox = make<MySpinBox>(widget_2, "printNumberSpinBox");
    printNumberSpinBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    printNumberSpinBox->setMinimumSize(110, 22);
    printNumberSpinBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The lowest value is 1, so a count of zero can never be entered in the Number field.
    printNumberSpinBox->setRange(1, kCopiesCap);
    horizontalLayout_5->addWidget(printNumberSpinBox);
    optionToolButton = make<QToolButton>(widget_2, "optionToolButton");
    optionToolButton->setMaximumHeight(24);
    QFont optionFont = optionToolButton->font();
    optionFont.setFamily(QStringLiteral("ADMUI3Lg"));
    optionToolButton->setFont(optionFont);
    horizontalLayout_5->addWidget(optionToolButton);
    verticalLayout_5->addLayout(horizontalLayout_5);
    horizontalLayout_16 = layout<QHBoxLayout>(nullptr, "horizontalLayout_16", 14, QMargins());
    rangePrintRadioButton = make<QRadioButton>(widget_2, "rangePrintRadioButton");
    rangePrintRadioButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rangePrintRadioButton->setMinimumSize(112, 22);
    horizontalLayout_16->addWidget(rangePrintRadioButton);
    selectCopiesFieldComboBox = make<QComboBox>(widget_2, "selectCopiesFieldComboBox");
    selectCopiesFieldComboBox->setFixedWidth(161);
    selectCopiesFieldComboBox->setMinimumHeight(24);
    // One empty item whose text retranslateUi sets by index 0; it must exist before that call or
    // the Default entry has no text.
    selectCopiesFieldComboBox->addItem(QString());
    horizontalLayout_16->addWidget(selectCopiesFieldComboBox);
    horizontalLayout_16->addStretch();
    verticalLayout_5->addLayout(horizontalLayout_16);
    verticalLayout_8->addLayout(verticalLayout_5);

    // A 20-px gap between the setting section and the record tabs.
    verticalLayout_8->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));

    tabelBgWidget = make<QWidget>(widget_2, "tabelBgWidget");
    verticalLayout_121 = layout<QVBoxLayout>(tabelBgWidget, "verticalLayout_121", 0, QMargins(1, 1, 1, 1));
    tablePrintWidget = make<QTabWidget>(tabelBgWidget, "tablePrintWidget");
    verticalLayout_121->addWidget(tablePrintWidget);
    // Stretch 1: the record tabs take whatever height the other sections leave.
    verticalLayout_8->addWidget(tabelBgWidget, 1);

    verticalLayout_6 = layout<QVBoxLayout>(nullptr, "verticalLayout_6", 18, QMargins(0, 16, 0, 0));
    printToolButton = make<QToolButton>(widget_2, "printToolButton");
    printToolButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    printToolButton->setMinimumSize(320, 45);
    verticalLayout_6->addWidget(printToolButton);
    verticalLayout_8->addLayout(verticalLayout_6);
}

void PrintManagementForm::setupRightColumn()
{
    // The 24-px right margin mirrors the left panel's 24-px left margin, so the content sits
    // evenly inside the dialog.
    verticalLayout_4 = layout<QVBoxLayout>(nullptr, "verticalLayout_4", 0, QMargins(0, 0, 24, 0));
    titleNameWidget = make<QWidget>(backGroundWidget, "titleNameWidget");
    titleNameWidget->setMinimumHeight(40);
    auto *names = layout<QHBoxLayout>(titleNameWidget, "titleNameLayout", 0, QMargins());
    fileName = make<QLabel>(titleNameWidget, "fileName");
    // Plain text, so a document's name is shown as it stands even when it looks like markup.
    fileName->setTextFormat(Qt::PlainText);
    fileSize = make<QLabel>(titleNameWidget, "fileSize");
    columnCount = make<QLabel>(titleNameWidget, "columnCount");
    names->addWidget(fileName);
    names->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    names->addWidget(fileSize);
    names->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    names->addWidget(columnCount);
    names->addStretch();
    verticalLayout_4->addWidget(titleNameWidget);

    widget = make<QWidget>(backGroundWidget, "widget");
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_3 = layout<QVBoxLayout>(widget, "verticalLayout_3", 0, QMargins());
    // Starts empty: nothing shows in the preview area until a view is added to this layout.
    viewHlayout = layout<QVBoxLayout>(nullptr, "viewHlayout", 0, QMargins(0, 1, 0, 1));
    verticalLayout_3->addLayout(viewHlayout);
    // Stretch 1: the preview area takes all height the title labels and the 64-px tool row leave.
    verticalLayout_4->addWidget(widget, 1);

    toolWidget = make<QWidget>(backGroundWidget, "toolWidget");
    toolWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolWidget->setFixedHeight(64);
    auto *tools = layout<QHBoxLayout>(toolWidget, "toolLayout", 24, QMargins(24, 0, 29, 0));
    zoomOutBtn = toolButton(toolWidget, "zoomOutBtn", ":/pcicon/toolbaricon/nromal/enlarge2.png", {16, 17});
    zoomInBtn = toolButton(toolWidget, "zoomInBtn", ":/pcicon/toolbaricon/nromal/narrow2.png", {16, 17});
    fitWindowBtn =
        toolButton(toolWidget, "fitWindowBtn", ":/pcicon/toolbaricon/nromal/Adaptivewindow2.png", {18, 18});
    QFont toolFont = zoomOutBtn->font();
    toolFont.setFamily(QStringLiteral("ADMUI3Lg"));
    toolFont.setPointSize(9);
    for (QToolButton *button : {zoomOutBtn, zoomInBtn, fitWindowBtn})
        button->setFont(toolFont);
    firstBtn = toolButton(toolWidget, "firstBtn", ":/pcicon/toolbaricon/nromal/Mostforwarddata2.png", {14, 13});
    frontBtn = toolButton(toolWidget, "frontBtn", ":/pcicon/toolbaricon/nromal/Upperbardata2.png", {11, 13});
    // No arrows: a page is reached by typing a number or with the first, previous, next and last
    // buttons.
    pageSpinBox = make<QSpinBox>(toolWidget, "pageSpinBox");
    pageSpinBox->setFixedWidth(61);
    pageSpinBox->setAlignment(Qt::AlignCenter);
    pageSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pageLabel = make<QLabel>(toolWidget, "pageLabel");
    pageLabel->setMinimumWidth(40);
    pageLabel->setFont(QFont(QStringLiteral("Arial"), 9));
    pageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nextBtn = toolButton(toolWidget, "nextBtn", ":/pcicon/toolbaricon/nromal/Nextbardata2.png", {11, 13});
    lastBtn = toolButton(toolWidget, "lastBtn", ":/pcicon/toolbaricon/nromal/Finaldata2.png", {14, 13});
    tools->addWidget(zoomOutBtn);
    tools->addWidget(zoomInBtn);
    tools->addWidget(fitWindowBtn);
    // The stretch splits the row: the zoom tools stay at the left and the record tools at the
    // right.
    tools->addStretch();
    // Cast to QWidget so the braced list has one element type for the loop.
    for (QWidget *w : {static_cast<QWidget *>(firstBtn), static_cast<QWidget *>(frontBtn),
                       static_cast<QWidget *>(pageSpinBox), static_cast<QWidget *>(pageLabel),
                       static_cast<QWidget *>(nextBtn), static_cast<QWidget *>(lastBtn)})
        tools->addWidget(w);
    verticalLayout_4->addWidget(toolWidget);
}

// Sets every text that depends only on the language; the texts that follow the printer or the page
// count are left to retranslateConnection and retranslateState.
void PrintManagementForm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("PrintManagement", "Print Preview"));
    titleWidget->setTitleText(QCoreApplication::translate("PrintManagement", "Print Preview"));
    printLabel->setText(QCoreApplication::translate("PrintManagement", "Printer"));
    printProToolButton->setText(QCoreApplication::translate("PrintManagement", "Set"));
    printToFileCheckBox->setText(QCoreApplication::translate("PrintManagement", "Print to file"));
    printDirectionLabel->setText(QCoreApplication::translate("PrintManagement", "Direction:"));
    printDirectionBtn0->setText(QCoreApplication::translate("PrintManagement", "Default"));
    printDirectionBtn90->setText(QCoreApplication::translate("PrintManagement", "Rotate 90°"));
    printDirectionBtn180->setText(QCoreApplication::translate("PrintManagement", "Rotate 180°"));
    bluetoothRadioButton->setText(QCoreApplication::translate("PrintManagement", "Print via Bluetooth"));
    bluetoothProToolButton->setText(QCoreApplication::translate("PrintManagement", "Set"));
    setLabel->setText(QCoreApplication::translate("PrintManagement", "Setting"));
    numberRadioButton->setText(QCoreApplication::translate("PrintManagement", "Number"));
    optionToolButton->setText(QCoreApplication::translate("PrintManagement", "Option"));
    rangePrintRadioButton->setText(QCoreApplication::translate("PrintManagement", "Custom Print"));
    // Names the empty item made in setupLeftPanel; that item must still be at index 0.
    selectCopiesFieldComboBox->setItemText(0, QCoreApplication::translate("PrintManagement", "Default"));
    printToolButton->setText(QCoreApplication::translate("PrintManagement", "Print"));
    fileName->setText(QCoreApplication::translate("PrintManagement", "File Name: Label Preview A1"));
    fileSize->setText(QCoreApplication::translate("PrintManagement", "Size 40 * 30"));
    columnCount->setText(QCoreApplication::translate("PrintManagement", "Column Count"));
}

// Gets the text from the chosen printer's item data: 0 gives Print via driver and 1 gives Print
// via USB. A printer with no data, or with a value out of range such as 2 or -1, falls back to the
// USB text.
void PrintManagementForm::retranslateConnection()
{
    const QVariant method = driverCombox->currentData();
    const bool known = method.isValid() && method.toInt() >= 0 && method.toInt() <= kUsbConnectionText;
    // The entries of kConnectionTexts are only marked for translation, so they are translated
    // here, in the PrintManagement context they were marked with.
    usbRadioButton->setText(QCoreApplication::translate(
        "PrintManagement", kConnectionTexts[known ? method.toInt() : kUsbConnectionText]));
}

// Re-applies the translated texts that depend on state; it runs after setupUi, once the combo box
// and the page label exist.
void PrintManagementForm::retranslateState()
{
    retranslateConnection();
    // A negative pageCount means no count is known yet, so the label keeps its text; with
    // pageCount 0 or more it reads Total, the count, then Page.
    if (pageCount >= 0)
        pageLabel->setText(PageCountText::of(QCoreApplication::translate("PrintManagement", "Total"),
                                             pageCount,
                                             QCoreApplication::translate("PrintManagement", "Page")));
    const QSignalBlocker quiet(driverCombox); // the chosen printer stays as it is
    // Rows with no item data stand for printers that are not connected; rows of known printers
    // carry their print method and keep their names.
    for (int i = 0; i < driverCombox->count(); ++i)
        if (!driverCombox->itemData(i).isValid())
            driverCombox->setItemText(
                i, QCoreApplication::translate("PrintManagement", "Printer is not Connected"));
}
