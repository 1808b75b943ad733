/*
 * Shows and edits one printer's stored print settings in a frameless, application-modal dialog
 * with an Options tab and a Drive tab, and can print a test label. The constructor builds the
 * controls, wires slots by object name and then calls load, which reads a PrinterPropertyInfo for
 * devicePath() and maps each field to a control. recordFromControls maps the controls back the
 * other way: OK writes that record, and Test turns it into TSPL command text and sends it over USB
 * while holding the PrintRender printing guard. m_instructionSets pairs the instruction list's
 * texts with kInstructionRows, so it must be rebuilt whenever that list is refilled, before a
 * record is read from the controls.
 */
#include "PrinterPropertyDialog.h"

#include "InstructionProperty.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "MessageWidget.h"
#include "PrintRender.h"
#include "TitleWidget.h"
#include "UsbDeviceInterface.h"
#include "VLineEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <iterator>
#include <vector>

namespace {

// The stored speed is the list index plus 2: index 3 ("127mm/s") is stored as 5, and a stored 5
// selects index 3.
constexpr int kSpeedOffset = 2; // list index 0 is speed 2
// Index of "Continuous" in the paper type list; the gap field is hidden for it.
constexpr int kContinuous = 2;
// Index of "Cutter" in the print mode list; it also selects the third row of kTestModeLines.
constexpr int kCutterMode = 2;
// Index of "Cut every" in the cutter list; it shows the interval field and makes the test label
// carry the interval.
constexpr int kCutEvery = 1;
// The values used when the gap, feed offset or interval text holds no integer.
constexpr int kDefaultGap = 2;
constexpr int kDefaultFeedOffset = 0;
constexpr int kDefaultInterval = 1;
const QSize kButtonSize(88, 36);

// Validators for the gap, feed offset and interval fields; the "mm" suffix is put back by
// leaveMillimetreField on focus-out, not by these.
const char kGapPattern[] = "^?0|0mm|mm|99|[1-9][0-9]{0,1}[m]{0,2}$";
const char kFeedOffsetPattern[] = "^0|0mm|mm|-?[1-9][0-9]{0,1}[m]{0,2}$";
const char kIntervalPattern[] = "^?99|[1-9][0-9]{0,1}$";

// One entry per item of the instruction list, in the same order; instruct and printerDpi are
// copied into the saved record.
struct InstructionRow
{
    const char *name;
    int instruct;
    int printerDpi;
};
// The record's dpi field stores the list index into this table. All three rows have instruct 0, so
// every listed set passes Test's instruct check.
const InstructionRow kInstructionRows[] = {{QT_TRANSLATE_NOOP("PrinterPropertyDialog", "TSPL 203dpi"), 0, 8},
                                           {QT_TRANSLATE_NOOP("PrinterPropertyDialog", "TSPL 300dpi"), 0, 12},
                                           {QT_TRANSLATE_NOOP("PrinterPropertyDialog", "TSPL 600dpi"), 0, 24}};

// The test label's print-mode lines, by print mode; the cutter line follows.
const std::vector<std::vector<const char *>> kTestModeLines = {
    {"SET PEEL OFF", "SET CUTTER OFF", "SET PARTIAL_CUTTER OFF", "SET TEAR ON", "SET STRIPER ON"},
    {"SET CUTTER OFF", "SET PARTIAL_CUTTER OFF", "SET TEAR OFF", "SET STRIPER OFF", "SET PEEL ON"},
    {"SET TEAR OFF", "SET STRIPER OFF", "SET PEEL OFF", "SET CUTTER ON"},
};

// Raw image bytes appended after the BITMAP command in testLabel; the 32 bytes match its width of
// 2 bytes times its height of 16 rows.
const unsigned char kTestPicture[32] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xFF, 0x03, 0xFF, 0x11,
                                        0xFF, 0x18, 0xFF, 0x1C, 0x7F, 0x1E, 0x3F, 0x1F, 0x1F, 0x1F, 0x8F,
                                        0x1F, 0xC7, 0x1F, 0xE3, 0x1F, 0xE7, 0x1F, 0xFF, 0x1F, 0xFF};

// The object name lets connectSlotsByName wire the matching on_<name>_<signal> slot.
QComboBox *comboBox(const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Named for slot wiring, like comboBox, and given the common minimum button size.
QPushButton *button(const char *name, QWidget *parent)
{
    auto *push = new QPushButton(parent);
    push->setObjectName(QLatin1String(name));
    push->setMinimumSize(kButtonSize);
    return push;
}

// Signals are blocked so that clearing and refilling the box fires no currentIndexChanged slot
// while the list is half built.
void refill(QComboBox *box, const QStringList &texts)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(texts);
}

} // namespace

// Order matters: the UI and slot wiring come first, then the validators, then the stored record.
// Each millimetre field's "oldtext" is then seeded with its loaded integer (a loaded "5mm" seeds
// 5), so a bad edit can be rolled back on focus-out.
PrinterPropertyDialog::PrinterPropertyDialog(QWidget *parent, const QString &printerName, const QString &settingsKey)
    : ShadowDialog(parent), m_printerName(printerName), m_settingsKey(settingsKey)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // Found by object name; dragging it moves the dialog, and its close button acts as Cancel.
    auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget"));
    title->setTitleText(tr("Drive preferences"));
    connect(title, &TitleWidget::titleMoveSignal, this, &ShadowDialog::moveSlot);
    connect(title, &TitleWidget::onCloseBtnClickedSignal, this, &PrinterPropertyDialog::on_cancelPushButton_clicked);

    // Each validator is parented to its field and is deleted with it.
    m_interval->setValidator(new QRegExpValidator(QRegExp(kIntervalPattern), m_interval));
    m_gap->setValidator(new QRegExpValidator(QRegExp(kGapPattern), m_gap));
    m_feedOffset->setValidator(new QRegExpValidator(QRegExp(kFeedOffsetPattern), m_feedOffset));
    load();
    int value = 0;
    m_gap->setProperty("oldtext", scanInteger(m_gap->text(), &value) ? value : kDefaultGap);
    m_feedOffset->setProperty("oldtext", scanInteger(m_feedOffset->text(), &value) ? value : kDefaultFeedOffset);
    connect(m_gap, &VLineEdit::focusOut, this, &PrinterPropertyDialog::on_uintLineEdit_focusOut);
    connect(m_feedOffset, &VLineEdit::focusOut, this, &PrinterPropertyDialog::on_feedOffsetLineEdit_focusOut);
}

PrinterPropertyDialog::~PrinterPropertyDialog() = default;

// retranslateUi runs before connectSlotsByName, so the initial setCurrentIndex calls in fillLists
// reach no slot yet.
void PrinterPropertyDialog::setupUi()
{
    setObjectName(QStringLiteral("PrinterPropertyDialog"));
    resize(595, 414);
    Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
    auto *content = new QWidget(frame.backGroundWidget);
    content->setObjectName(QStringLiteral("contentWidget"));
    frame.backgroundLayout->addWidget(content);
    auto *layout = new QVBoxLayout(content);
    m_tabs = new QTabWidget(content);
    m_tabs->setObjectName(QStringLiteral("propertyTabWidget"));
    // Tab titles stay empty here; retranslateUi sets them by index, 0 for Options and 1 for Drive.
    m_tabs->addTab(buildOptionsPage(), QString());
    m_tabs->addTab(buildDrivePage(), QString());
    layout->addWidget(m_tabs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = button("okPushButton", content);
    m_cancel = button("cancelPushButton", content);
    buttons->addWidget(m_ok);
    buttons->addSpacing(24);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(20);
    layout->addLayout(buttons);
    retranslateUi();
    // Connects every on_<objectName>_<signal> slot to the child with that object name, which is
    // why every control is named.
    QMetaObject::connectSlotsByName(this);
}

// The caption lambda stores each label in m_captions, so retranslateUi can set its text by object
// name.
QWidget *PrinterPropertyDialog::buildOptionsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("option"));
    auto *layout = new QVBoxLayout(page);
    auto caption = [this, page](const char *name) {
        auto *label = new QLabel(page);
        label->setObjectName(QLatin1String(name));
        m_captions << label;
        return label;
    };
    auto *first = new QGridLayout;
    m_density = comboBox("densityComboBox", page);
    m_mediumType = comboBox("mediumTypeComboBox", page);
    m_speed = comboBox("speedComboBox", page);
    m_paperType = comboBox("paperTypeComboBox", page);
    m_gap = new VLineEdit(page);
    m_gap->setObjectName(QStringLiteral("uintLineEdit"));
    first->addWidget(caption("densityLabel"), 0, 0);
    first->addWidget(m_density, 0, 1);
    first->addWidget(caption("mediumTypeLabel"), 0, 2);
    first->addWidget(m_mediumType, 0, 3, 1, 2);
    first->addWidget(caption("speedLabel"), 1, 0);
    first->addWidget(m_speed, 1, 1);
    first->addWidget(caption("paperTypeLabel"), 1, 2);
    first->addWidget(m_paperType, 1, 3);
    // The gap field shares row 1 with the paper type box, and applyVisibility hides it for
    // continuous paper.
    first->addWidget(m_gap, 1, 4);
    // Stretch splits the spare width 110:100:40 among the control columns; the label columns 0 and
    // 2 get none.
    first->setColumnStretch(1, 110);
    first->setColumnStretch(3, 100);
    first->setColumnStretch(4, 40);
    layout->addLayout(first);

    m_advanced = new QLabel(page);
    m_advanced->setObjectName(QStringLiteral("AdvancedSettingsLabel"));
    layout->addWidget(m_advanced);
    auto *line = new QFrame(page);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    layout->addWidget(line);

    auto *second = new QGridLayout;
    m_direction = comboBox("directionComboBox", page);
    m_printMode = comboBox("printModeComboBox", page);
    m_feedOffset = new VLineEdit(page);
    m_feedOffset->setObjectName(QStringLiteral("feedOffsetLineEdit"));
    m_cutter = comboBox("cutterSettingComboBox", page);
    m_interval = new QLineEdit(page);
    m_interval->setObjectName(QStringLiteral("intervalLineEdit"));
    second->addWidget(caption("directionLabel"), 0, 0);
    second->addWidget(m_direction, 0, 1);
    second->addWidget(caption("printModeLabel"), 0, 2);
    second->addWidget(m_printMode, 0, 3, 1, 2);
    second->addWidget(caption("feedOffsetLabel"), 1, 0);
    second->addWidget(m_feedOffset, 1, 1);
    // Kept in its own member so applyVisibility can hide it together with the cutter box.
    m_cutterLabel = caption("cutterLabel");
    second->addWidget(m_cutterLabel, 1, 2);
    second->addWidget(m_cutter, 1, 3);
    second->addWidget(m_interval, 1, 4);
    second->setColumnStretch(1, 110);
    second->setColumnStretch(3, 110);
    second->setColumnStretch(4, 30);
    layout->addLayout(second);
    layout->addStretch();
    return page;
}

// The port list starts empty; addPortEntry adds the USB port after the record is loaded.
QWidget *PrinterPropertyDialog::buildDrivePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("drive"));
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    auto caption = [this, page](const char *name) {
        auto *label = new QLabel(page);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_captions << label;
        return label;
    };
    m_port = comboBox("portComboBox", page);
    m_instructionSet = comboBox("instructionSetComboBox", page);
    m_graphicOption = comboBox("graphicOptionComboBox", page);
    m_test = button("testPushButton", page);
    grid->addWidget(caption("portLabel"), 0, 0);
    grid->addWidget(m_port, 0, 1, 1, 2);
    grid->addWidget(caption("instructionLabel"), 1, 0);
    grid->addWidget(m_instructionSet, 1, 1, 1, 2);
    grid->addWidget(m_test, 1, 3);
    grid->addWidget(caption("graphicOptionLabel"), 2, 0);
    grid->addWidget(m_graphicOption, 2, 1, 1, 2);
    layout->addLayout(grid);
    m_tips = new QLabel(page);
    m_tips->setObjectName(QStringLiteral("tipsLabel"));
    m_tips->setWordWrap(true);
    layout->addWidget(m_tips);
    layout->addStretch();
    return page;
}

void PrinterPropertyDialog::retranslateUi()
{
    // Keyed by label object name; a label missing from the map gets an empty text, QMap::value's
    // default.
    const QMap<QString, QString> captions = {
        {"densityLabel", tr("Density")},       {"mediumTypeLabel", tr("Medium Type")},
        {"speedLabel", tr("Speed")},           {"paperTypeLabel", tr("Paper Type")},
        {"directionLabel", tr("Rotate")},      {"printModeLabel", tr("Print Mode")},
        {"feedOffsetLabel", tr("Feed Offset")}, {"cutterLabel", tr("Cutter")},
        {"portLabel", tr("Port")},             {"instructionLabel", tr("Instruction")},
        {"graphicOptionLabel", tr("Output Method")},
    };
    for (QLabel *label : qAsConst(m_captions))
        label->setText(captions.value(label->objectName()));
    m_tabs->setTabText(0, tr("Options"));
    m_tabs->setTabText(1, tr("Drive"));
    m_advanced->setText(tr("Advanced Settings"));
    m_test->setText(tr("Test"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
    m_tips->setText(tr("Tip: Select the brand click test, print out the test page and click OK."));
    // Rebuilds every list in the current language; refill resets each box's selection.
    fillLists();
}

void PrinterPropertyDialog::fillLists()
{
    QStringList densities;
    // Density choices 0 to 15; the list index is the stored density.
    for (int i = 0; i < 16; ++i)
        densities << QString::number(i);
    refill(m_density, densities);
    // Seven speeds, stored as 2 to 8 through kSpeedOffset.
    refill(m_speed, {tr("50mm/s"), tr("76mm/s"), tr("101mm/s"), tr("127mm/s"), tr("150mm/s"), tr("176mm/s"),
                     tr("200mm/s")});
    refill(m_mediumType, {tr("Default settings"), tr("Direct themal"), tr("Themal transfer")});
    refill(m_paperType, {tr("Gap"), tr("Black standard paper"), tr("Continuous")});
    refill(m_direction, {tr("Normal"), tr("Rotate 180°")});
    refill(m_printMode, {tr("Tear off"), tr("Peel off"), tr("Cutter")});
    refill(m_cutter, {tr("After printing"), tr("Cut every")});
    QStringList sets;
    for (const InstructionRow &row : kInstructionRows)
        sets << tr(row.name);
    refill(m_instructionSet, sets);
    refill(m_graphicOption, {tr("Direct print BMP"), tr("Download BMP")});
    // The initial choices before a record is loaded.
    m_density->setCurrentIndex(8);
    m_speed->setCurrentIndex(3);
    m_mediumType->setCurrentIndex(1);
    // Text fields are filled only when empty, so a language change keeps what they hold.
    if (m_gap->text().isEmpty())
        m_gap->setText("2mm");
    if (m_feedOffset->text().isEmpty())
        m_feedOffset->setText("0mm");
    if (m_interval->text().isEmpty())
        m_interval->setText("1");
}

// On a language change the lists are refilled, so m_instructionSets is rebuilt from the new texts
// and visibility is reapplied to the reset indices. The event still goes on to the base class.
void PrinterPropertyDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        fillInstructionSets();
        applyVisibility();
        findChild<TitleWidget *>(QStringLiteral("titleWidget"))->setTitleText(tr("Drive preferences"));
    }
    ShadowDialog::changeEvent(event);
}

// A non-empty settings key is the record key itself; otherwise the USB layer's path for the
// printer name is used, both for reading and for writing.
QString PrinterPropertyDialog::devicePath() const
{
    return m_settingsKey.isEmpty() ? LoadUsbDevice::getInstance()->getDevicePath(m_printerName) : m_settingsKey;
}

// Reverses recordFromControls: a stored speed of 5 selects index 3, and the gap and feed offset
// are shown with a "mm" suffix while the interval is shown bare.
void PrinterPropertyDialog::load()
{
    PrinterPropertyInfo info;
    InstructionProperty().readProperty(devicePath(), &info);
    m_density->setCurrentIndex(info.density);
    m_speed->setCurrentIndex(info.speed - kSpeedOffset);
    m_mediumType->setCurrentIndex(info.mediumType);
    m_paperType->setCurrentIndex(info.paperType);
    m_gap->setText(QString("%1mm").arg(info.paperGap));
    m_direction->setCurrentIndex(info.direction);
    m_feedOffset->setText(QString("%1mm").arg(info.feedOffset));
    m_printMode->setCurrentIndex(info.printMode);
    m_cutter->setCurrentIndex(info.cutter);
    m_interval->setText(QString::number(info.cutterInterval));
    m_port->setCurrentIndex(info.printerPort);
    m_instructionSet->setCurrentIndex(info.dpi);
    // Called explicitly because a combo that keeps its index emits no change signal, so the slots
    // may not have run.
    applyVisibility();
    addPortEntry();
    m_graphicOption->setCurrentIndex(info.graphicOption);
    // Built from the list texts now in place; recordFromControls reads instruct and printerDpi
    // from it.
    fillInstructionSets();
}

// Adds one entry, "port(printer name)", only for a USB record with an interface present and only
// when getPortName returns 0.
void PrinterPropertyDialog::addPortEntry()
{
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    UsbDeviceInterface *iface = usb->usbInterface();
    if (!iface || !m_settingsKey.isEmpty())
        return;
    char port[UsbDeviceInterface::kPortNameSize] = {};
    if (iface->getPortName(usb->getVendorId(m_printerName), usb->getProductId(m_printerName), port) != 0)
        return;
    m_port->addItem(QString("%1(%2)").arg(QString::fromUtf8(port), m_printerName));
}

void PrinterPropertyDialog::fillInstructionSets()
{
    m_instructionSets.clear();
    // Pairs each list text with the table row at the same index and stops at the shorter of the
    // two; 3 items and 3 rows give 3 entries.
    for (int i = 0; i < m_instructionSet->count() && i < int(std::size(kInstructionRows)); ++i)
        m_instructionSets.append({m_instructionSet->itemText(i), kInstructionRows[i].instruct,
                                  kInstructionRows[i].printerDpi});
}

// Example: print mode 2 with cutter 1 shows the cutter label, the cutter box and the interval;
// print mode 0 hides all three whatever the cutter index is.
void PrinterPropertyDialog::applyVisibility()
{
    m_gap->setVisible(m_paperType->currentIndex() != kContinuous);
    const bool cutter = m_printMode->currentIndex() == kCutterMode;
    m_cutterLabel->setVisible(cutter);
    m_cutter->setVisible(cutter);
    m_interval->setVisible(cutter && m_cutter->currentIndex() == kCutEvery);
}

// %d skips leading spaces, reads an optional sign and digits, and stops at the first other
// character: "12mm" gives 12 and "-3mm" gives -3, while "" or "mm" give false and leave value
// untouched.
bool PrinterPropertyDialog::scanInteger(const QString &text, int *value)
{
    return std::sscanf(text.toLocal8Bit().constData(), "%d", value) == 1;
}

// A readable integer becomes the new fallback and is reformatted, so "7" becomes "7mm". Unreadable
// text such as "mm" restores the last good value, for example "2mm".
void PrinterPropertyDialog::leaveMillimetreField(QLineEdit *field)
{
    int value = 0;
    if (scanInteger(field->text(), &value))
        field->setProperty("oldtext", value);
    else
        value = field->property("oldtext").toInt();
    field->setText(QString("%1mm").arg(value));
}

void PrinterPropertyDialog::on_uintLineEdit_focusOut()
{
    leaveMillimetreField(m_gap);
}

void PrinterPropertyDialog::on_feedOffsetLineEdit_focusOut()
{
    leaveMillimetreField(m_feedOffset);
}

// Paper type, print mode and cutter are the only choices that change which fields are shown.
void PrinterPropertyDialog::on_paperTypeComboBox_currentIndexChanged(int)
{
    applyVisibility();
}

void PrinterPropertyDialog::on_printModeComboBox_currentIndexChanged(int)
{
    applyVisibility();
}

void PrinterPropertyDialog::on_cutterSettingComboBox_currentIndexChanged(int)
{
    applyVisibility();
}

// These controls take effect on OK or Test only.
void PrinterPropertyDialog::on_densityComboBox_currentIndexChanged(int) {}
void PrinterPropertyDialog::on_mediumTypeComboBox_currentIndexChanged(int) {}
void PrinterPropertyDialog::on_speedComboBox_currentIndexChanged(int) {}
void PrinterPropertyDialog::on_uintLineEdit_textChanged(const QString &) {}
void PrinterPropertyDialog::on_directionComboBox_currentIndexChanged(int) {}
void PrinterPropertyDialog::on_feedOffsetLineEdit_textChanged(const QString &) {}
void PrinterPropertyDialog::on_intervalLineEdit_textChanged(const QString &) {}
void PrinterPropertyDialog::on_portComboBox_currentIndexChanged(int) {}
void PrinterPropertyDialog::on_instructionSetComboBox_currentIndexChanged(int) {}
void PrinterPropertyDialog::on_graphicOptionComboBox_currentIndexChanged(int) {}

// Speed is the index plus 2 (index 0 gives 2). The three text fields fall back to their defaults
// when they hold no integer.
PrinterPropertyInfo PrinterPropertyDialog::recordFromControls() const
{
    PrinterPropertyInfo info;
    info.devicePath = devicePath();
    info.density = m_density->currentIndex();
    info.speed = m_speed->currentIndex() + kSpeedOffset;
    info.mediumType = m_mediumType->currentIndex();
    info.paperType = m_paperType->currentIndex();
    if (!scanInteger(m_gap->text(), &info.paperGap))
        info.paperGap = kDefaultGap;
    info.direction = m_direction->currentIndex();
    if (!scanInteger(m_feedOffset->text(), &info.feedOffset))
        info.feedOffset = kDefaultFeedOffset;
    info.printMode = m_printMode->currentIndex();
    info.cutter = m_cutter->currentIndex();
    if (!scanInteger(m_interval->text(), &info.cutterInterval))
        info.cutterInterval = kDefaultInterval;
    info.printerPort = m_port->currentIndex();
    info.dpi = m_instructionSet->currentIndex();
    // The range check skips an index of -1 from an empty list, or one past the table; instruct and
    // printerDpi then keep the record's initial values.
    if (info.dpi >= 0 && info.dpi < m_instructionSets.size()) {
        info.instruct = m_instructionSets[info.dpi].instruct;
        info.printerDpi = m_instructionSets[info.dpi].printerDpi;
    }
    info.graphicOption = m_graphicOption->currentIndex();
    return info;
}

// The dialog closes with result 1 even when the write fails; the failure is only reported in a
// message.
void PrinterPropertyDialog::on_okPushButton_clicked()
{
    const PrinterPropertyInfo info = recordFromControls();
    if (InstructionProperty().writeProperty(&info) != 0)
        MessageWidget::instance()->showMessage(tr("Failed to save parameters."), 1);
    done(1);
}

// Also reached from the title bar's close button.
void PrinterPropertyDialog::on_cancelPushButton_clicked()
{
    done(0);
}

// Medium index 0 emits no RIBBON line. Paper type 0 with gap 3 gives "GAP 3 mm,0 mm", type 1 gives
// "BLINE 3 mm,0 mm", and type 2 gives "GAP 0,0". The label size is fixed at 40 by 30 mm.
QByteArray PrinterPropertyDialog::testLabel(const PrinterPropertyInfo &info)
{
    QStringList lines;
    if (info.mediumType == 1)
        lines << "SET RIBBON OFF";
    else if (info.mediumType == 2)
        lines << "SET RIBBON ON";
    lines << "SIZE 40 mm,30 mm";
    if (info.paperType == 0)
        lines << QString("GAP %1 mm,0 mm").arg(info.paperGap);
    else if (info.paperType == 1)
        lines << QString("BLINE %1 mm,0 mm").arg(info.paperGap);
    else if (info.paperType == 2)
        lines << "GAP 0,0";
    lines << "REFERENCE 0,0" << QString("SPEED %1").arg(info.speed) << QString("DENSITY %1").arg(info.density);
    // An index outside the table, such as -1 from an empty list, adds no print-mode lines.
    if (info.printMode >= 0 && info.printMode < int(kTestModeLines.size()))
        for (const char *line : kTestModeLines[size_t(info.printMode)])
            lines << line;
    // In cutter mode, "Cut every" with interval 5 emits "SET PARTIAL_CUTTER 5"; any other cutter
    // choice emits the batch form.
    if (info.printMode == kCutterMode)
        lines << (info.cutter == kCutEvery ? QString("SET PARTIAL_CUTTER %1").arg(info.cutterInterval)
                                           : QString("SET PARTIAL_CUTTER BATCH"));
    lines << QString("DIRECTION %1,0").arg(info.direction) << "SHIFT 0" << QString("OFFSET %1 mm").arg(info.feedOffset);
    // The trailing CRLF ends the last setting line, so CLS starts on a line of its own.
    QByteArray bytes = (lines.join("\r\n") + "\r\n").toLocal8Bit();
    bytes += "CLS\nCLS\r\n";
    bytes += "TEXT 0,0,\"0\",0,4,4,\"This is a test.\"\r\n";
    bytes += "BITMAP 0,80,2,16,0,";
    // The explicit length keeps the leading zero bytes; a plain char pointer would stop at the
    // first zero.
    bytes += QByteArray(reinterpret_cast<const char *>(kTestPicture), int(sizeof kTestPicture));
    // The newline ends the bitmap data before PRINT 1,1, which prints one set of one copy.
    bytes += "\nPRINT 1,1\r\n";
    return bytes;
}

// Returns false without an interface; otherwise success means the single write reported the whole
// length.
bool PrinterPropertyDialog::sendTestLabel(const QByteArray &bytes)
{
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    UsbDeviceInterface *iface = usb->usbInterface();
    if (!iface)
        return false;
    // The device alone: the job event belongs to label jobs, and a test that
    // cancelled it would end theirs.
    const QByteArray device = usb->getDevicePath(m_printerName).toLocal8Bit();
    iface->openDevice(device.constData());
    // One write: a status query can only come before or after the whole label.
    const int written = iface->writeData(bytes.constData(), bytes.size());
    iface->closeDevice(device.constData());
    return written == bytes.size();
}

void PrinterPropertyDialog::on_testPushButton_clicked()
{
    // Test only works for a USB record, and only while the USB interface exists.
    if (!m_settingsKey.isEmpty() || !LoadUsbDevice::getInstance()->usbInterface())
        return;
    int value = 0;
    // value is scratch: only whether both fields parse matters, so a gap of "mm" ends the test
    // without a message.
    if (!scanInteger(m_gap->text(), &value) || !scanInteger(m_feedOffset->text(), &value))
        return;
    const PrinterPropertyInfo info = recordFromControls();
    const int set = m_instructionSet->currentIndex();
    // Only sets whose instruct is 0 get a test page; an index outside m_instructionSets ends the
    // test too.
    if (set < 0 || set >= m_instructionSets.size() || m_instructionSets[set].instruct != 0)
        return;
    // The test page is a job of its own: it holds the one printing guard, so
    // it never interleaves with a label, picture or PDF job.
    PrintRender *engine = PrintRender::getInstance();
    if (!engine->tryStartPrinting()) {
        MessageWidget::instance()->showMessage(tr("A print job is running. Test again when it has finished."), 1);
        return;
    }
    const bool sent = sendTestLabel(testLabel(info));
    // The guard is released before any message is shown, whether or not the send succeeded.
    engine->finishPrinting();
    if (!sent)
        MessageWidget::instance()->showMessage(tr("The test page could not be sent to the printer."), 1);
}
