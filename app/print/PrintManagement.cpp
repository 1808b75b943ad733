/*
 * Runs the print preview dialog, a frameless, application-modal window. Its form controls mostly
 * re-emit their events as signals for the print engine, and the engine's answers come back through
 * slots. Record pages, variable prompts and printer rows are handed to PrintRecordPages,
 * PrintPromptPage and PrinterChoiceRows, which work on the same form. The count spin box, the mode
 * buttons and the record selection all feed one set of page-label, navigation and page-range
 * updates. onPrint checks the printer, emits the print request and disables the dialog until
 * restoreAfterPrint or printFailedSlot, which also decide whether it closes. eventFilter handles
 * resizing the frameless window from its top and bottom edges.
 */
#include "PrintManagement.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IOManager.h"
#include "LabelFit.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "MessageWidget.h"
#include "MySpinBox.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "PrintManagementForm.h"
#include "PrintManagementOption.h"
#include "PrintPromptPage.h"
#include "PrintRecordPages.h"
#include "PrinterChoiceRows.h"
#include "PrintMemoryParam.h"
#include "PrintScene.h"
#include "PrinterManager.h"
#include "TablePrint.h"
#include "TitleWidget.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTransform>
#include <QWindow>

#include <algorithm>
#include <cmath>

PrintManagement::PrintManagement(QWidget *parent) : ShadowDialog(parent), ui(new PrintManagementForm)
{
    ui->setupUi(this);
    ui->retranslateUi(this);
    // connectForm runs before the later spin box connections. Qt calls slots in the order they
    // were connected, so on_printNumberSpinBox_valueChanged stores the new count before
    // setPageLabel, setDataBaseBtn, setReg and setPrintBtn run.
    connectForm();

    ui->selectCopiesFieldComboBox->setEditable(true);
    m_records = new PrintRecordPages(ui, this);
    m_prompts = new PrintPromptPage(ui, this);
    connect(m_prompts, &PrintPromptPage::variableIndexChanged, this, &PrintManagement::variableIndexChanged);
    connect(m_records, &PrintRecordPages::printAllowed, this, &PrintManagement::setEnabelPrintBtn);
    connect(m_records, &PrintRecordPages::selectionChanged, this, &PrintManagement::showSelection);
    connect(m_records, &PrintRecordPages::clearFinished, this, &PrintManagement::tablePrintClearFinished);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->titleWidget->setTitleText(tr("Print Preview"));
    connect(ui->titleWidget, &TitleWidget::titleMoveSignal, this, &PrintManagement::moveSlot);
    connect(ui->titleWidget, &TitleWidget::onCloseBtnClickedSignal, this, &PrintManagement::onClose);

    addDirectionButtonGroup();
    m_printers = new PrinterChoiceRows(ui, this);
    connect(m_printers, &PrinterChoiceRows::printerChanged, this, &PrintManagement::printerChanged);
    ui->selectCopiesFieldComboBox->setView(new QListView(ui->selectCopiesFieldComboBox));

    // The range is one page until a count arrives.
    ui->pageSpinBox->setRange(1, 1);
    connect(ui->printNumberSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &PrintManagement::setPageLabel);
    connect(ui->printNumberSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PrintManagement::setDataBaseBtn);
    connect(ui->printNumberSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &PrintManagement::setReg);
    connect(ui->printNumberSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &PrintManagement::setPrintBtn);

    connect(ui->driverCombox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { ui->retranslateConnection(); });
    // The printer rows are filled before the connection texts are set.
    printerListChanged();
    ui->retranslateConnection();

    for (QToolButton *button : {ui->firstBtn, ui->frontBtn, ui->nextBtn, ui->lastBtn})
        button->setEnabled(false);

    m_modeGroup = new QButtonGroup(this);
    // Button ids 0 and 2 are the mode numbers sent through on_printModeChange and handled by
    // updateViewBottomControl.
    m_modeGroup->addButton(ui->numberRadioButton, 0);
    m_modeGroup->addButton(ui->rangePrintRadioButton, 2);
    m_modeGroup->setExclusive(true);
    ui->numberRadioButton->setCheckable(true);
    ui->rangePrintRadioButton->setCheckable(true);
    ui->numberRadioButton->setChecked(true);
    ui->selectCopiesFieldComboBox->setEnabled(false);
    // Emitted during construction, this signal reaches only connections already made, so number
    // mode is also set up directly on the next line.
    emit on_printModeChange(0);
    updateViewBottomControl(0);

    // With no current printer, both print buttons start disabled.
    if (PrinterManager::getInstance()->getCurrentPrinterName().isEmpty()) {
        ui->printProToolButton->setEnabled(false);
        ui->printToolButton->setEnabled(false);
    }

    const int remembered = IOManager::instance()->readPrintViewHeight();
    // A remembered height is used only if it is not smaller than the form's own height.
    if (remembered >= height())
        resize(width(), remembered);

    // itemTextLabel is watched for releases that open the Bluetooth search; the dialog, background
    // and title are watched for edge resizing.
    ui->itemTextLabel->installEventFilter(this);
    for (QWidget *edge : {static_cast<QWidget *>(this), ui->backGroundWidget,
                          static_cast<QWidget *>(ui->titleWidget)})
        edge->installEventFilter(this);
}

PrintManagement::~PrintManagement()
{
    // The animation is removed while the record pages still exist, before the form is deleted.
    m_records->removeAnimation();
    delete ui;
}

void PrintManagement::connectForm()
{
    // The slots that follow a form widget's own signal.
    using P = PrintManagement;
    // Each pair ties a tool button's clicked signal to its slot, so wiring another button needs
    // only one more row.
    const QPair<QToolButton *, void (P::*)()> clicks[] = {
        {ui->zoomOutBtn, &P::on_zoomOutBtn_clicked},
        {ui->zoomInBtn, &P::on_zoomInBtn_clicked},
        {ui->fitWindowBtn, &P::on_fitWindowBtn_clicked},
        {ui->firstBtn, &P::on_firstBtn_clicked},
        {ui->frontBtn, &P::on_frontBtn_clicked},
        {ui->lastBtn, &P::on_lastBtn_clicked},
        {ui->nextBtn, &P::on_nextBtn_clicked},
        {ui->printToolButton, &P::on_printToolButton_clicked},
        {ui->printProToolButton, &P::on_printProToolButton_clicked},
        {ui->bluetoothProToolButton, &P::on_bluetoothProToolButton_clicked},
        {ui->optionToolButton, &P::on_optionToolButton_clicked},
    };
    for (const auto &click : clicks)
        connect(click.first, &QToolButton::clicked, this, click.second);
    connect(ui->popupButton, &QPushButton::clicked, this, &P::on_popupButton_clicked);
    connect(ui->numberRadioButton, &QRadioButton::clicked, this, &P::on_numberRadioButton_clicked);
    connect(ui->rangePrintRadioButton, &QRadioButton::clicked, this, &P::on_rangePrintRadioButton_clicked);
    connect(ui->printNumberSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &P::on_printNumberSpinBox_valueChanged);
    connect(ui->pageSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &P::on_pageSpinBox_valueChanged);
    connect(ui->selectCopiesFieldComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &P::on_selectCopiesFieldComboBox_currentIndexChanged);
}

// ---- preview and file name ------------------------------------------------------------------

void PrintManagement::addPreviewView(QWidget *view)
{
    if (view)
        ui->viewHlayout->addWidget(view);
}

void PrintManagement::setOutputFilePath(const QString &name, const QString &text)
{
    QLabel *label = ui->fileName;
    // Text wider than 180 pixels is cut with an ellipsis. Only then does the full text become the
    // tooltip, HTML-escaped so it shows as plain text.
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, 180);
    label->setText(shown);
    label->setToolTip(shown != text ? text.toHtmlEscaped() : QString());
    // The raw name is kept apart from the shown text for suggestedOutputFile.
    label->setProperty("filename", name);
    label->adjustSize();
}

QString PrintManagement::safeFileBaseName(const QString &name)
{
    // Backslashes become slashes first, so folder parts are removed with either separator.
    // Example: "..\a\lbl" becomes "../a/lbl" and keeps "lbl", while "a/.." leaves "..", which is
    // refused.
    const QString base = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (base.isEmpty() || base == QLatin1String(".") || base.contains(QLatin1String("..")) ||
        base.contains(QLatin1Char('/')))
        return QString();
    // A name holding any control character is refused too.
    for (const QChar c : base)
        if (c.category() == QChar::Other_Control)
            return QString();
    return base;
}

QString PrintManagement::suggestedOutputFile() const
{
    // A non-empty folder gets a trailing slash so the base name can be appended.
    QString folder = dirOfPath(IOManager::instance()->saveFilePath());
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString base = safeFileBaseName(ui->fileName->property("filename").toString());
    if (base.isEmpty())
        return folder;
    const QString path = folder + base + QStringLiteral(".prn");
    // The file must land directly in the folder; its absolute directory is compared with that of
    // an entry "x" in the same folder. Example: "/out/" and "Tag" give "/out/Tag.prn", whose
    // directory equals that of "/out/x", so the path is returned; otherwise only the folder is.
    const QString inside = QDir::cleanPath(QFileInfo(path).absolutePath());
    return inside == QDir::cleanPath(QFileInfo(folder + QStringLiteral("x")).absolutePath()) ? path : folder;
}

// ---- direction ------------------------------------------------------------------------------

void PrintManagement::addDirectionButtonGroup()
{
    m_directionGroup = new QButtonGroup(ui->widget_2);
    QToolButton *buttons[] = {ui->printDirectionBtn0, ui->printDirectionBtn90, ui->printDirectionBtn180};
    // Ids 0, 1 and 2 become the angles 0, 90 and 180 in directionClicked.
    for (int id = 0; id < 3; ++id) {
        buttons[id]->setCheckable(true);
        m_directionGroup->addButton(buttons[id], id);
    }
    m_directionGroup->setExclusive(true);
    ui->printDirectionBtn0->setChecked(true);
    ui->printDirectionBtn0->setIcon(QIcon(PrintManagementForm::directionPicture(0, true)));
    connect(m_directionGroup, &QButtonGroup::idClicked, this,
            &PrintManagement::directionClicked);
}

void PrintManagement::directionClicked(int id)
{
    // The icons follow the click even when no scene exists; only the clicked id shows its chosen
    // picture.
    for (int i = 0; i < 3; ++i)
        m_directionGroup->button(i)->setIcon(
            QIcon(PrintManagementForm::directionPicture(i, i == id)));
    // Without an application context or scene, the view is left unturned.
    if (!AppContextLoader::instance()->context()) {
        LOG_ERROR("NULL == pContext");
        return;
    }
    PrintScene *scene = PrintScene::getInstance();
    if (!scene) {
        LOG_ERROR("nullptr == scene");
        return;
    }
    PaperItem *paper = scene->getPaperItem();
    if (!paper)
        return;
    const int angle = id * 90;
    // Only the first view of the scene is turned, and the new transform replaces the old one
    // because combine is false. viewzoomFit then refits the turned view.
    if (!scene->views().isEmpty()) {
        QGraphicsView *view = scene->views().first();
        QTransform transform;
        transform.rotate(angle, Qt::ZAxis);
        view->setTransform(transform, false);
    }
    // The angle is also stored on the paper item as its rotate property.
    paper->setProperty("rotate", angle);
    scene->viewzoomFit();
}

// ---- printer and connection -----------------------------------------------------------------

void PrintManagement::printerListChanged()
{
    m_printers->refill();
}

void PrintManagement::on_driveboxTextChanged(const QString &name)
{
    m_printers->pick(name);
}

void PrintManagement::setEnabelPrintBtn(bool enabel)
{
    m_printers->setPrintAllowed(enabel);
}

void PrintManagement::connectTypeChangedSlot(int id)
{
    m_printers->chooseConnection(id);
}

void PrintManagement::on_popupButton_clicked()
{
    m_printers->searchBluetooth();
}

void PrintManagement::bluetoothChangedSlot(const QString &name, qulonglong)
{
    m_printers->showBluetoothPrinter(name);
}

void PrintManagement::connectStatusSlot(qulonglong, int status)
{
    m_printers->setBluetoothStatus(status);
}

void PrintManagement::on_bluetoothProToolButton_clicked()
{
    emit on_printProToolButton_signal(winId(), this);
}

void PrintManagement::on_printProToolButton_clicked()
{
    emit on_printProToolButton_signal(winId(), this);
}

void PrintManagement::printerStatusChangedSlot()
{
    m_printers->showPrinterState();
}

TablePrint *PrintManagement::tablePrintPage() const
{
    return m_records->recordPage();
}

FloatTipsView *PrintManagement::statusTip() const
{
    return m_printers->statusTip();
}

// ---- counts and navigation ------------------------------------------------------------------

void PrintManagement::setPageLabel(int count)
{
    // A count coming from the spin box applies only in number mode; in range mode the record
    // selection drives the label through showSelection.
    if (sender() == ui->printNumberSpinBox && !ui->numberChosen())
        return;
    ui->pageCount = count;
    ui->retranslateState();
    LabelFit::fitWidth(ui->pageLabel);
}

void PrintManagement::setDataBaseBtn(int count)
{
    if (sender() == ui->printNumberSpinBox && !ui->numberChosen())
        return;
    // Fewer than two pages leave nowhere to move. With more, only next and last are enabled, since
    // the page range restarts at 1.
    if (count < 2) {
        for (QToolButton *button : {ui->firstBtn, ui->frontBtn, ui->nextBtn, ui->lastBtn})
            button->setEnabled(false);
        return;
    }
    ui->nextBtn->setEnabled(true);
    ui->lastBtn->setEnabled(true);
}

void PrintManagement::setReg(int count)
{
    if (sender() == ui->printNumberSpinBox && !ui->numberChosen())
        return;
    setPageRange(count);
}

void PrintManagement::setPageRange(int count)
{
    // An empty count gives the range 0 to 0; otherwise the spin box is reset to the first page of
    // 1 to count.
    if (count <= 0) {
        ui->pageSpinBox->setRange(0, 0);
        ui->pageSpinBox->setValue(0);
    } else {
        ui->pageSpinBox->setRange(1, count);
        ui->pageSpinBox->setValue(1);
    }
}

void PrintManagement::setPrintBtn(int count)
{
    // Printing is allowed for any count of zero or more.
    setEnabelPrintBtn(count >= 0);
}

void PrintManagement::on_printNumberSpinBox_valueChanged(int value)
{
    // The count is kept in every mode, so switching back to number mode can resend it.
    m_printNumber = value;
    if (ui->numberChosen())
        emit on_printNumberSpinBox_valueChanged_signal(m_printNumber);
}

void PrintManagement::setLeftRecordValid(bool valid)
{
    ui->firstBtn->setEnabled(valid);
    ui->frontBtn->setEnabled(valid);
}

void PrintManagement::setRightRecordValid(bool valid)
{
    ui->nextBtn->setEnabled(valid);
    ui->lastBtn->setEnabled(valid);
}

void PrintManagement::on_pageSpinBox_valueChanged(int value)
{
    emit on_pageSpinBox_textEdited_signal(value);
}

void PrintManagement::changepageSpinBoxPage(int page)
{
    ui->pageSpinBox->setValue(page);
}

void PrintManagement::on_zoomOutBtn_clicked() { emit on_zoomOutBtn_signal(); }
void PrintManagement::on_zoomInBtn_clicked() { emit on_zoomInBtn_signal(); }
void PrintManagement::on_fitWindowBtn_clicked() { emit on_fitWindowBtn_signal(); }
void PrintManagement::on_firstBtn_clicked() { emit on_firstBtn_signal(); }
void PrintManagement::on_frontBtn_clicked() { emit on_frontBtn_signal(); }
void PrintManagement::on_lastBtn_clicked() { emit on_lastBtn_signal(); }
void PrintManagement::on_nextBtn_clicked() { emit on_nextBtn_signal(); }

// ---- label information ----------------------------------------------------------------------

void PrintManagement::setLabelSizeSlot(double width, double height)
{
    const QString prefix = tr("Label Size: ");
    // Unit 1 shows inches with two decimals. Any other unit shows whole millimetres, so 39.6 ×
    // 29.4 becomes "40mm*29mm".
    if (IOManager::instance()->readOptionConfig().unitMeasurement == 1) {
        ui->fileSize->setText(prefix + QStringLiteral("%1in*%2in")
                                           .arg(UnitConversion::mmToInchString(width, 2),
                                                UnitConversion::mmToInchString(height, 2)));
    } else {
        ui->fileSize->setText(prefix + QStringLiteral("%1mm*%2mm")
                                           .arg(QString::number(std::round(width), 'f', 0),
                                                QString::number(std::round(height), 'f', 0)));
    }
}

void PrintManagement::setLabelColumnSlot(int columns)
{
    ui->columnCount->setText(tr("Column Count: ") + QString::number(columns));
}

// ---- modes ----------------------------------------------------------------------------------

void PrintManagement::on_numberRadioButton_clicked()
{
    ui->selectCopiesFieldComboBox->setEnabled(false);
    emit on_printModeChange(0);
    updateViewBottomControl(0);
}

void PrintManagement::on_rangePrintRadioButton_clicked()
{
    ui->selectCopiesFieldComboBox->setEnabled(true);
    emit on_printModeChange(2);
    updateViewBottomControl(2);
}

void PrintManagement::updateViewBottomControl(int mode)
{
    if (mode == 0) {
        m_records->showNumberMode();
        // Number mode resends the stored count and page label, since range mode may have replaced
        // them.
        setEnabelPrintBtn(m_printNumber >= 1);
        emit on_printNumberSpinBox_valueChanged_signal(m_printNumber);
        setPageLabel(m_printNumber);
    } else if (mode == 2) {
        m_records->showRangeMode();
    }
}

void PrintManagement::setTabViewVisable(int kind)
{
    // Kind 1 shows the record pages and range printing, kind 2 shows the record pages only, and
    // any other kind shows neither.
    const bool pages = kind == 1 || kind == 2;
    const bool range = kind == 1;
    ui->tabelBgWidget->setVisible(pages);
    ui->tablePrintWidget->setVisible(pages);
    ui->rangePrintRadioButton->setVisible(range);
    ui->selectCopiesFieldComboBox->setVisible(range);
    // Without the pages, an expanding spacer goes before the layout's last item to take up the
    // freed height.
    if (!pages)
        ui->verticalLayout_8->insertItem(ui->verticalLayout_8->count() - 1,
                                         new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void PrintManagement::initCopiesAndGroupsSlot(int copies, int groups)
{
    // These values are only stored; updateCopiesAndGroupsSlot stores them and also passes them on.
    m_copies = copies;
    m_groups = groups;
}

void PrintManagement::updateCopiesAndGroupsSlot(int copies, int groups)
{
    m_copies = copies;
    m_groups = groups;
    emit updateCopiesAndGroupsSignal(copies, groups);
}

void PrintManagement::initPrintMemoryParamSlot(const QVariant &variant)
{
    PrintMemoryParam *param = nullptr;
    // The variant carries a pointer; any other content leaves the dialog unchanged.
    if (variant.canConvert<PrintMemoryParam *>())
        param = variant.value<PrintMemoryParam *>();
    if (!param)
        return;
    const int mode = param->printMode;
    ui->selectCopiesFieldComboBox->setEnabled(mode == 2);
    emit on_printModeChange(mode);
    updateViewBottomControl(mode);
    if (mode == 0) {
        ui->numberRadioButton->setChecked(true);
        // Setting the value fires the spin box slots, which update the page label, buttons and
        // range.
        ui->printNumberSpinBox->setValue(param->renderCount);
        ui->printNumberSpinBox->setFocus();
    } else if (mode == 2) {
        ui->rangePrintRadioButton->setChecked(true);
        ui->rangePrintRadioButton->setFocus();
    }
}

void PrintManagement::showOutputFileSlot(int)
{
    // The argument is not used; the file check box is hidden in every case.
    ui->printToFileCheckBox->hide();
}

void PrintManagement::on_optionToolButton_clicked()
{
    // A new option dialog is made for each click, parented to this dialog.
    auto *options = new PrintManagementOption(this);
    options->setCopiesAndGroups(m_copies, m_groups);
    connect(options, &PrintManagementOption::updateCopiesAndGroupsSignal, this,
            &PrintManagement::updateCopiesAndGroupsSlot);
    options->show();
}

// ---- printing -------------------------------------------------------------------------------

void PrintManagement::on_printToolButton_clicked()
{
    // Printing starts only when a printer has been chosen.
    if (m_printers->hasChosenPrinter())
        onPrint();
}

bool PrintManagement::askOutputFile(QString *path)
{
    QString chosen = QFileDialog::getSaveFileName(this, tr("Save PRN"), suggestedOutputFile(),
                                                  QStringLiteral("PRNfile(*.prn)"));
    if (chosen.isEmpty()) {
        LOG_TRACE("No file name.");
        return false;
    }
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".prn");
    IOManager::instance()->writeSaveFilePath(dirOfPath(chosen));
    *path = chosen;
    return true;
}

void PrintManagement::onPrint()
{
    LOG_TRACE("PrintManagement::onPrint");
    PrinterManager *printers = PrinterManager::getInstance();
    const QString name = printers->getCurrentPrinterName();
    // A Bluetooth job goes to the row's printer: the list's state is not its own.
    const bool listPrinter = !m_printers->bluetoothChosen();
    // For USB or command printers taken from the list, the printer state is refreshed and the
    // context's printerStatus is read; any non-zero status stops here. Without a context, this
    // check is skipped.
    if (listPrinter &&
        (LoadUsbDevice::getInstance()->isUsbPrinter(name) || PrinterManager::isCommandPrinterName(name))) {
        printerStatusChangedSlot();
        if (IApplicationContext *context = AppContextLoader::instance()->context()) {
            std::int32_t status = 0;
            context->getInt32("printerStatus", &status);
            if (status != 0) {
                LOG_TRACE("0 != status");
                return;
            }
        }
    }
    const QStringList usb = printers->getPrinterList(PrinterManager::UsbPrinters);
    // The command method needs at least one USB printer.
    if (listPrinter && printers->getPrintMethod() == PrinterManager::CommandMethod && usb.isEmpty()) {
        MessageWidget::instance()->showMessage(tr("No printer detected."), 1);
        return;
    }
    // Cleared before the request, so that only a refusal of this request counts; printFailedSlot
    // can set it during the emit below.
    m_jobFailed = false;
    if (ui->printToFileCheckBox->isChecked()) {
        QString path;
        if (!askOutputFile(&path))
            return;
        // The second argument is 1 when output goes to the chosen file and 0 when it goes to the
        // printer.
        emit on_printToolButton_signal(path, 1);
    } else {
        emit on_printToolButton_signal(QString(), 0);
    }
    // The engine refuses on this thread: the dialog then stays as it is.
    if (m_jobFailed)
        return;

    IOManager *io = IOManager::instance();
    OptionConfig options = io->readOptionConfig();
    // Range printing sets the stored printtablechecked option to 1; the other options are written
    // back unchanged.
    if (ui->rangeChosen() && options.printtablechecked == 0) {
        options.printtablechecked = 1;
        io->writeOptionConfig(options.language, options.savepath, options.printoperate, options.printnumrecord,
                              options.printtablechecked, options.unitMeasurement);
    }
    // "Print close" closes only once the job has printed: a failed job keeps
    // the dialog, so the user can mend the cause and print again.
    m_closeAfterJob = options.printoperate != 1;
    // The wait cursor and the disabled dialog last until endWaitingForJob.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
}

void PrintManagement::endWaitingForJob()
{
    // The enabled state shows whether a wait is on, so the override cursor is restored only once
    // even when a failure and the end of the job both arrive.
    if (isEnabled())
        return;
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void PrintManagement::restoreAfterPrint()
{
    endWaitingForJob();
    // The close flag is read and cleared together, so a later job does not inherit it.
    const bool close = m_closeAfterJob && !m_jobFailed;
    m_closeAfterJob = false;
    if (close)
        onClose();
}

void PrintManagement::printFailedSlot(const QString &)
{
    m_jobFailed = true;
    // A failure also cancels closing, so the dialog stays open for another try.
    m_closeAfterJob = false;
    endWaitingForJob();
}

// ---- closing --------------------------------------------------------------------------------

bool PrintManagement::onClose()
{
    // m_isClose makes later page additions from the engine be ignored.
    m_isClose = true;
    m_records->removeAnimation();
    m_records->clearRecordPage(this);
    // The height is saved for the next dialog, whose constructor reads it.
    IOManager::instance()->writePrintViewHeight(geometry().height());
    close();
    return true;
}

void PrintManagement::tablePrintClearFinished(QWidget *widget)
{
    // Only the clear this dialog started, and only with print operation 0, closes and deletes the
    // dialog and tells its owner.
    if (widget != this || IOManager::instance()->readOptionConfig().printoperate != 0)
        return;
    close();
    deleteLater();
    emit onCloseSignal(this);
}

void PrintManagement::showAnimation(bool show)
{
    m_records->showAnimation(show);
}

void PrintManagement::deleteAnimation()
{
    m_records->deleteAnimation();
}

// ---- pages ----------------------------------------------------------------------------------

void PrintManagement::addNoDatabasePageSlot()
{
    m_records->addNoDatabasePage();
}

void PrintManagement::removeNoDatabasePageSlot()
{
    m_records->removeNoDatabasePage();
}

void PrintManagement::showDatabaseCtrlSlot(bool show)
{
    m_records->showDatabaseCtrl(show);
}

void PrintManagement::addTablePrintPage(const QString &id, int printStartIndex)
{
    if (m_isClose) {
        LOG_TRACE("true == m_isClose");
        return;
    }
    m_records->addPage(id, printStartIndex);
}

void PrintManagement::loadDatabaseFinished()
{
    m_records->loadFinished();
}

void PrintManagement::showSelection(const QList<int> &rows, const QList<int> &copies, int total)
{
    // A record selection updates the label, buttons and range directly, as the spin box does in
    // number mode.
    setPageLabel(total);
    setDataBaseBtn(total);
    setPageRange(total);
    emit on_tablePrint_valueChange_signal(rows, copies);
}

void PrintManagement::on_selectCopiesFieldComboBox_currentIndexChanged(int index)
{
    m_records->copiesFieldChanged(index);
}

void PrintManagement::addVariablePrintPage(int variables, bool show)
{
    if (!m_isClose)
        m_prompts->addPage(variables, show);
}

void PrintManagement::addVariableListSlot()
{
    if (!m_isClose)
        m_prompts->fillRows();
}

void PrintManagement::on_variableValueChanged(QObject *item, QString value, int dataSourceType, int fieldIndex)
{
    m_prompts->writeValue(item, value, dataSourceType, fieldIndex);
}

void PrintManagement::on_variableIndexChanged()
{
    m_prompts->indexChanged();
}

// ---- events ---------------------------------------------------------------------------------

int PrintManagement::edgeAt(const QPoint &globalPos) const
{
    // A maximized window has no edges to drag.
    if (windowState() == Qt::WindowMaximized)
        return 0;
    const QRect frame = frameGeometry();
    const int y = globalPos.y();
    // Each band is kResizeEdge pixels high, just inside the frame; only the top and bottom edges
    // are handled.
    if (y >= frame.bottom() + 1 - kResizeEdge && y <= frame.bottom())
        return Qt::BottomEdge;
    if (y >= frame.top() && y < frame.top() + kResizeEdge)
        return Qt::TopEdge;
    return 0;
}

bool PrintManagement::beginEdgeResize(const QPoint &globalPos)
{
    const int edge = edgeAt(globalPos);
    if (!edge)
        return false;
    QWindow *window = windowHandle();
    // The window system's own resize is preferred. Without it, the start point and geometry are
    // kept so that eventFilter can follow the mouse.
    if (window && window->startSystemResize(Qt::Edges(edge)))
        return true;
    m_resizeEdge = edge;
    m_resizeStart = globalPos;
    m_resizeGeometry = geometry();
    return true;
}

bool PrintManagement::eventFilter(QObject *watched, QEvent *event)
{
    // Releasing the label while Bluetooth is chosen starts a search; the event still goes on to
    // the base filter.
    if (watched == ui->itemTextLabel && event->type() == QEvent::MouseButtonRelease &&
        ui->bluetoothRadioButton->isChecked())
        on_popupButton_clicked();
    const bool edgeWidget = watched == this || watched == ui->backGroundWidget || watched == ui->titleWidget;
    if (!edgeWidget)
        return ShadowDialog::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && beginEdgeResize(mouse->globalPos()))
            return true;
        break;
    case QEvent::MouseMove:
        if (m_resizeEdge) {
            // The move is measured from the press and applied to the geometry saved then, so small
            // steps do not add up. A height below the minimum is skipped, but the event is still
            // taken.
            const int dy = mouse->globalPos().y() - m_resizeStart.y();
            QRect target = m_resizeGeometry;
            if (m_resizeEdge == Qt::BottomEdge)
                target.setBottom(target.bottom() + dy);
            else
                target.setTop(target.top() + dy);
            if (target.height() >= minimumHeight())
                setGeometry(target);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_resizeEdge) {
            // Release ends the fallback resize only if one was running; otherwise the event goes
            // on.
            m_resizeEdge = 0;
            return true;
        }
        break;
    default:
        break;
    }
    return ShadowDialog::eventFilter(watched, event);
}

void PrintManagement::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        onClose();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes to the page spin box first, then to a record field, and only then to Print.
        if (goToTypedPage() || confirmsRecordEntry())
            return;
        // Elsewhere the keys do what a click on Print does, no more: nothing
        // while the button is disabled or no real printer is chosen.
        if (ui->printToolButton->isEnabled())
            on_printToolButton_clicked();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

bool PrintManagement::goToTypedPage()
{
    QWidget *focus = focusWidget();
    // Focus may be on the spin box's inner line edit, hence the ancestor check.
    if (!focus || (focus != ui->pageSpinBox && !ui->pageSpinBox->isAncestorOf(focus)))
        return false;
    // The spin box has taken the typed text already; the engine shows that
    // label even when the value did not change.
    emit on_pageSpinBox_textEdited_signal(ui->pageSpinBox->value());
    return true;
}

bool PrintManagement::confirmsRecordEntry() const
{
    // The record page's own fields take Enter for what was typed into them.
    auto *edit = qobject_cast<QLineEdit *>(focusWidget());
    // Walks up from the focused line edit to this dialog, looking for a TablePrint; when no line
    // edit has focus the answer is false.
    for (QWidget *widget = edit; widget && widget != this; widget = widget->parentWidget())
        if (qobject_cast<TablePrint *>(widget))
            return true;
    return false;
}

void PrintManagement::moveEvent(QMoveEvent *event)
{
    // Keeps the record animation in place as the dialog moves.
    m_records->placeAnimation();
    ShadowDialog::moveEvent(event);
}

void PrintManagement::showEvent(QShowEvent *event)
{
    // Focus goes to the count in number mode, and the printer state is refreshed each time the
    // dialog is shown.
    if (ui->numberChosen())
        ui->printNumberSpinBox->setFocus();
    printerStatusChangedSlot();
    ShadowDialog::showEvent(event);
}

bool PrintManagement::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // The frameless window's edges are handled through the window system's own
    // resize (see eventFilter); nothing native is answered here.
    return ShadowDialog::nativeEvent(eventType, message, result);
}

void PrintManagement::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Both the fixed texts and the texts that depend on state are translated again.
        ui->retranslateUi(this);
        ui->retranslateState();
    }
    ShadowDialog::changeEvent(event);
}
