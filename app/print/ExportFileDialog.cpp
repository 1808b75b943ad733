/*
 * Runs the export dialog for one label. The form is built in code, a preview scene is made from
 * the label's XML, and a renderer on its own thread pages through records and writes PNG, JPG or
 * PDF files. The host must call setSaveFilePath and addPreviewItem before addTablePrintPage,
 * because the table step reads the scene. The table's selection reaches the renderer through
 * applySelection, and the renderer reports back which neighbouring records exist and the current
 * page. The dialog hides on close and is deleted only once the table is cleared and any export it
 * started has finished.
 */
#include "ExportFileDialog.h"

#include "CustomWatermarkDialog.h"
#include "DatabaseManager.h"
#include "ExportFilePaths.h"
#include "ExportFileRender.h"
#include "ExportFileScene.h"
#include "IOManager.h"
#include "LabelFit.h"
#include "LoadingAnimation.h"
#include "Log.h"
#include "MessageWidget.h"
#include "ModelDialogExecProc.h"
#include "PageCountText.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PreviewScene.h"
#include "TablePrint.h"
#include "TitleWidget.h"
#include "VCustomButton.h"
#include "WatermarkLayout.h"
#include "WatermarkProperty.h"

#include <QComboBox>
#include <QDomDocument>
#include <QEvent>
#include <QFileDialog>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <numeric>

namespace {

// Message kinds of the program's message box.
const int kWarning = 0;
const int kError = 1;
const int kQuestion = 8; // "Prompt" with Yes, No and Cancel
// The answer the question box gives for Yes; any other answer, No or Cancel included, leaves
// existing files alone.
const int kYes = 1;

const int kSelected = 3;
const int kNotSelected = 0;

// Watermark buttons by index: 0 none, 1 custom, 2 default. m_watermarkType takes the same index.
const char *const kWatermarkNames[3] = {"noWatermarkButton", "customWatermarkButton", "defaultWatermarkButton"};
const char *const kQualityNames[3] = {"percentButton1", "percentButton3", "percentButton6"};
// Quality factor for each quality button by index; for example, the third button sets m_quality to
// 6. The texts below are the buttons' labels in the same order.
const int kQualities[3] = {1, 3, 6};
const char *const kQualityTexts[3] = {"100%", "300%", "600%"};
// Combo entries in this order, so the combo index is the export type handed to the renderer and to
// ExportFilePaths.
const char *const kFormats[3] = {"PNG", "JPG", "PDF"};

// The loading animation appears only if the table's data takes longer than this to arrive.
const int kLoadingDelayMs = 1500;
const char *const kDefaultWatermarkText = "Tessra";

// Default folder chooser, replaceable through setFolderChooser. An empty result means no folder
// was chosen, and startExport stops on it.
QString chooseFolder(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

// Default message display. It returns the box's answer, which confirmReplacing compares with kYes.
int showMessageBox(const QString &text, int kind)
{
    return MessageWidget::instance()->showMessage(text, kind);
}

// All four captions share the fixed width 50, so their right edges line up beside the controls.
// placeAnimation also uses this width to offset the animation past the Range caption.
QLabel *captionLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(50);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QToolButton *stepButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    QFont font(QStringLiteral("ADMUI3Lg"));
    font.setPointSize(9);
    button->setFont(font);
    return button;
}

// Total labels over a selection, where each entry is one row's copy count; for example, copies {2,
// 3} make 5 labels.
int totalOf(const QList<int> &copies)
{
    return std::accumulate(copies.begin(), copies.end(), 0);
}

} // namespace

// setupUi must run first, because the connections and button states below use the widgets it
// creates. The loading animation is created right away and may be removed later by
// removeAnimation.
ExportFileDialog::ExportFileDialog(QWidget *parent)
    : ShadowDialog(parent), m_folderChooser(chooseFolder), m_messageShower(showMessageBox)
{
    setupUi();
    m_loadingAnimation = new LoadingAnimation(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // With this attribute, close() in closeWhenDone also ends the dialog's life.
    setAttribute(Qt::WA_DeleteOnClose);

    connect(m_title, &TitleWidget::titleMoveSignal, this, &ExportFileDialog::moveSlot);
    connect(m_title, &TitleWidget::onCloseBtnClickedSignal, this, &ExportFileDialog::onClose);
    // Both button rows hold exactly three buttons, as built by buildButtonRow.
    for (int i = 0; i < 3; ++i) {
        connect(m_watermarkButtons[i], &VCustomButton::clicked, this, &ExportFileDialog::onWatermarkChanged);
        connect(m_qualityButtons[i], &VCustomButton::clicked, this, &ExportFileDialog::onQualityChanged);
    }
    // The initial look is no watermark and 100% quality; only the button states are set here.
    m_watermarkButtons[0]->setState(kSelected);
    m_qualityButtons[0]->setState(kSelected);
    // On this first call the combo is still empty, so retranslateUi fills it and selects the PDF
    // entry. This happens before the combo's index signal is connected below.
    retranslateUi();
    // By hand rather than by name: the dialog's own signals start with "on_" too.
    connect(m_exportBtn, &QPushButton::clicked, this, &ExportFileDialog::on_exportBtn_clicked);
    connect(m_previousBtn, &QToolButton::clicked, this, &ExportFileDialog::on_previousBtn_clicked);
    connect(m_nextBtn, &QToolButton::clicked, this, &ExportFileDialog::on_nextBtn_clicked);
    connect(m_pageSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ExportFileDialog::on_pageSpinBox_valueChanged);
    connect(m_exportTypeCombox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ExportFileDialog::on_exportTypeCombox_currentIndexChanged);
    // Made here rather than with the rows: a label without a data source has a
    // table too, and its clearing is what frees the dialog.
    connect(m_tablePrint, &TablePrint::rangeValueChange, this, &ExportFileDialog::tablePrintValueChangedSlot);
    // clearFinished drives closing through tableClearedSlot; insertFinished ends the loading
    // animation and applies the table's default selection.
    connect(m_tablePrint, &TablePrint::clearFinished, this, &ExportFileDialog::tableClearedSlot);
    connect(m_tablePrint, &TablePrint::insertFinished, this, &ExportFileDialog::loadDatabaseFinished);

    // Relays the process-wide ModelDialogExecProc's checkVersion and loginSucceedSignal to this
    // dialog's members of the same names.
    ModelDialogExecProc &proc = ModelDialogExecProc::getInstance();
    connect(&proc, &ModelDialogExecProc::checkVersion, this, &ExportFileDialog::checkVersion);
    connect(&proc, &ModelDialogExecProc::loginSucceedSignal, this, &ExportFileDialog::loginSucceedSignal);
}

ExportFileDialog::~ExportFileDialog()
{
    // The animation is removed before the renderer and the scene are torn down.
    removeAnimation();
    // The renderer first: its thread must be gone before the preview goes.
    if (m_renderer) {
        // stopThread comes before delete, because the renderer works on its own thread and holds
        // the preview scene.
        m_renderer->stopThread();
        delete m_renderer;
        m_renderer = nullptr;
    }
    if (ExportFileScene *scene = previewScene()) {
        // The view is detached and the scene's paper cleared before the scene is deleted, so the
        // view never holds a deleted scene.
        m_graphicsView->setScene(nullptr);
        scene->clearPaper();
        delete scene;
    }
}

// ---- the form -------------------------------------------------------------------

void ExportFileDialog::setupUi()
{
    setObjectName(QStringLiteral("ExportFileDialog"));
    resize(900, 674);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The frame's background widget and layout hold both columns, and its title widget becomes
    // m_title.
    const Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_9"));
    frame.backGroundWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_title = frame.titleWidget;
    m_title->setMinimumHeight(48);

    auto *columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout_8"));
    columns->setSpacing(0);
    // 28 pixels stay free below both columns.
    columns->setContentsMargins(0, 0, 0, 28);
    columns->addWidget(buildLeftSide(frame.backGroundWidget));
    columns->addLayout(buildRightSide(frame.backGroundWidget));
    frame.backgroundLayout->addLayout(columns);
}

QWidget *ExportFileDialog::buildLeftSide(QWidget *parent)
{
    auto *left = new QWidget(parent);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    left->setMinimumWidth(400);
    left->setMaximumWidth(443);
    auto *column = new QVBoxLayout(left);
    column->setObjectName(QStringLiteral("verticalLayout_8"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // The left column runs top to bottom: format, watermark and quality controls, then the range
    // table, then the export button.
    column->addWidget(buildControls(left));

    auto *range = new QHBoxLayout;
    range->setObjectName(QStringLiteral("horizontalLayout"));
    range->setSpacing(6);
    range->setContentsMargins(0, 20, 42, 0);
    auto *rangeColumn = new QVBoxLayout;
    rangeColumn->setObjectName(QStringLiteral("verticalLayout_5"));
    // Only the top margin is changed, to 4; the other margins keep the layout's defaults.
    rangeColumn->setContentsMargins(0, 4, rangeColumn->contentsMargins().right(),
                                    rangeColumn->contentsMargins().bottom());
    m_rangeLabel = captionLabel(left, "rangeLabel");
    rangeColumn->addWidget(m_rangeLabel);
    rangeColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    range->addLayout(rangeColumn);
    m_tableFrame = new QWidget(left);
    m_tableFrame->setObjectName(QStringLiteral("tableFramWidget"));
    // 329 wide, the same as the format combo's minimum width.
    m_tableFrame->setFixedWidth(329);
    auto *tableLayout = new QVBoxLayout(m_tableFrame);
    tableLayout->setObjectName(QStringLiteral("verticalLayout_12"));
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_tablePrint = new TablePrint(m_tableFrame);
    m_tablePrint->setObjectName(QStringLiteral("tablePrintWidget"));
    tableLayout->addWidget(m_tablePrint);
    range->addWidget(m_tableFrame);
    column->addLayout(range);
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *exportRow = new QVBoxLayout;
    exportRow->setObjectName(QStringLiteral("verticalLayout_6"));
    exportRow->setSpacing(0);
    exportRow->setContentsMargins(59, 10, 44, exportRow->contentsMargins().bottom());
    m_exportBtn = new QPushButton(left);
    m_exportBtn->setObjectName(QStringLiteral("exportBtn"));
    m_exportBtn->setMaximumHeight(35);
    // Return is the dialog's own key: the button must not take it a second time.
    m_exportBtn->setAutoDefault(false);
    exportRow->addWidget(m_exportBtn);
    column->addLayout(exportRow);
    return left;
}

// Creates three buttons into the caller's array, so buttons and names must each have room for
// three. Each button takes a column at least 99 pixels wide in one grid row.
QGridLayout *ExportFileDialog::buildButtonRow(QWidget *parent, const QString &name, VCustomButton **buttons,
                                              const char *const *names)
{
    auto *grid = new QGridLayout;
    grid->setObjectName(name);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(9, margins.top(), 0, margins.bottom());
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new VCustomButton(parent);
        buttons[i]->setObjectName(QLatin1String(names[i]));
        buttons[i]->setMinimumSize(99, 24);
        buttons[i]->setFixedHeight(24);
        grid->addWidget(buttons[i], 0, i);
        grid->setColumnMinimumWidth(i, 99);
    }
    return grid;
}

QWidget *ExportFileDialog::buildControls(QWidget *parent)
{
    auto *top = new QWidget(parent);
    top->setObjectName(QStringLiteral("leftTopWidget"));
    // Fixed at 136 high: three rows of 24 pixels with 20 between them under a 24-pixel top margin,
    // 24 + 72 + 40 = 136.
    top->setFixedHeight(136);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    topLayout->setSpacing(20);
    topLayout->setContentsMargins(0, 24, 44, 0);
    auto *outer = new QGridLayout;
    outer->setObjectName(QStringLiteral("gridLayout_9"));
    outer->setSpacing(0);

    auto *captions = new QGridLayout;
    captions->setObjectName(QStringLiteral("gridLayout_7"));
    captions->setHorizontalSpacing(0);
    captions->setVerticalSpacing(20);
    const QMargins margins = captions->contentsMargins();
    captions->setContentsMargins(margins.left(), margins.top(), 0, margins.bottom());
    m_formatLabel = captionLabel(top, "formatLabel");
    m_setLabel = captionLabel(top, "setLabel");
    m_qualityLabel = captionLabel(top, "qualityLabel");
    captions->addWidget(m_formatLabel, 0, 0);
    captions->addWidget(m_setLabel, 1, 0);
    captions->addWidget(m_qualityLabel, 2, 0);

    auto *controls = new QGridLayout;
    controls->setObjectName(QStringLiteral("gridLayout_8"));
    controls->setHorizontalSpacing(0);
    controls->setVerticalSpacing(20);
    auto *formatRow = new QHBoxLayout;
    formatRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    const QMargins rowMargins = formatRow->contentsMargins();
    // The 9-pixel left inset matches buildButtonRow's, so the combo and both button rows start at
    // the same x.
    formatRow->setContentsMargins(9, rowMargins.top(), rowMargins.right(), rowMargins.bottom());
    m_exportTypeCombox = new QComboBox(top);
    m_exportTypeCombox->setObjectName(QStringLiteral("exportTypeCombox"));
    m_exportTypeCombox->setMinimumWidth(329);
    m_exportTypeCombox->setMaximumHeight(24);
    m_exportTypeCombox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_exportTypeCombox->setView(new QListView(m_exportTypeCombox));
    formatRow->addWidget(m_exportTypeCombox);
    controls->addLayout(formatRow, 0, 0);
    controls->addLayout(
        buildButtonRow(top, QStringLiteral("gridLayout"), m_watermarkButtons, kWatermarkNames), 1, 0);
    controls->addLayout(buildButtonRow(top, QStringLiteral("gridLayout_2"), m_qualityButtons, kQualityNames), 2,
                        0);

    outer->addLayout(captions, 0, 0);
    outer->addLayout(controls, 0, 1);
    topLayout->addLayout(outer);
    return top;
}

QVBoxLayout *ExportFileDialog::buildRightSide(QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setSpacing(0);
    const QMargins margins = column->contentsMargins();
    column->setContentsMargins(margins.left(), 24, 23, 0);

    auto *titleName = new QWidget(parent);
    titleName->setObjectName(QStringLiteral("titleNameWidget"));
    titleName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleName->setFixedHeight(36);
    auto *nameRow = new QHBoxLayout(titleName);
    nameRow->setObjectName(QStringLiteral("horizontalLayout_10"));
    const QMargins nameMargins = nameRow->contentsMargins();
    nameRow->setContentsMargins(14, nameMargins.top(), nameMargins.right(), nameMargins.bottom());
    m_fileName = new QLabel(titleName);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    // PlainText, so a label's name is never read as rich text.
    m_fileName->setTextFormat(Qt::PlainText);
    nameRow->addWidget(m_fileName);
    nameRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(titleName);

    auto *viewHolder = new QWidget(parent);
    viewHolder->setObjectName(QStringLiteral("widget"));
    auto *viewColumn = new QVBoxLayout(viewHolder);
    viewColumn->setObjectName(QStringLiteral("verticalLayout_3"));
    viewColumn->setSpacing(0);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    auto *viewRow = new QHBoxLayout;
    viewRow->setObjectName(QStringLiteral("viewHlayout"));
    viewRow->setSpacing(0);
    viewRow->setContentsMargins(0, 0, 0, 0);
    m_graphicsView = new QGraphicsView(viewHolder);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    // 443 wide, the same as the left column's maximum width.
    m_graphicsView->setFixedWidth(443);
    m_graphicsView->setMinimumHeight(467);
    m_graphicsView->setMaximumHeight(471);
    viewRow->addWidget(m_graphicsView);
    viewColumn->addLayout(viewRow);
    column->addWidget(viewHolder);
    column->addWidget(buildToolRow(parent));
    return column;
}

QWidget *ExportFileDialog::buildToolRow(QWidget *parent)
{
    auto *tools = new QWidget(parent);
    tools->setObjectName(QStringLiteral("toolWidget"));
    tools->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tools->setMinimumHeight(65);
    auto *row = new QHBoxLayout(tools);
    row->setObjectName(QStringLiteral("horizontalLayout_11"));
    row->setSpacing(9);
    row->setContentsMargins(0, 0, 0, 0);
    m_previousBtn = stepButton(tools, "previousBtn", ":/pcicon/toolbaricon/nromal/Upperbardata.png");
    m_nextBtn = stepButton(tools, "nextBtn", ":/pcicon/toolbaricon/nromal/Nextbardata.png");
    auto *pageColumn = new QVBoxLayout;
    pageColumn->setObjectName(QStringLiteral("verticalLayout_7"));
    pageColumn->setSpacing(0);
    const QMargins margins = pageColumn->contentsMargins();
    pageColumn->setContentsMargins(margins.left(), 7, margins.right(), 9);
    m_pageSpinBox = new QSpinBox(tools);
    m_pageSpinBox->setObjectName(QStringLiteral("pageSpinBox"));
    m_pageSpinBox->setFixedWidth(61);
    m_pageSpinBox->setAlignment(Qt::AlignCenter);
    // No arrows: pages change through the previous and next buttons or by typing a number.
    m_pageSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pageLabel = new QLabel(tools);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    m_pageLabel->setFont(font);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    pageColumn->addWidget(m_pageSpinBox);
    pageColumn->addWidget(m_pageLabel);
    // Spacers on both sides keep the page controls centred in the row.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_previousBtn);
    row->addLayout(pageColumn);
    row->addWidget(m_nextBtn);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return tools;
}

void ExportFileDialog::fillFormatList()
{
    // The blocker keeps clear and addItem from firing currentIndexChanged, so m_exportType changes
    // only through the caller's own setCurrentIndex.
    const QSignalBlocker blocker(m_exportTypeCombox);
    m_exportTypeCombox->clear();
    for (const char *format : kFormats)
        m_exportTypeCombox->addItem(QLatin1String(format));
}

void ExportFileDialog::retranslateUi()
{
    setWindowTitle(tr("Export"));
    m_title->setTitleText(tr("Export"));
    m_formatLabel->setText(tr("Format"));
    m_setLabel->setText(tr("Mark"));
    m_qualityLabel->setText(tr("Quality"));
    m_rangeLabel->setText(tr("Range"));
    m_exportBtn->setText(tr("Export"));
    m_previousBtn->setText(tr("Previous"));
    m_nextBtn->setText(tr("Next"));
    m_watermarkButtons[0]->setText(tr("No"));
    m_watermarkButtons[1]->setText(tr("Custom"));
    m_watermarkButtons[2]->setText(tr("Default"));
    for (int i = 0; i < 3; ++i)
        m_qualityButtons[i]->setText(QLatin1String(kQualityTexts[i]));
    // The placeholder name shows only until setSaveFilePath has stored the filename property.
    if (m_fileName->property("filename").isNull())
        m_fileName->setText(tr("File Name: Label Preview A1"));
    // An empty combo means the first call, from the constructor: fill the list and select the PDF
    // entry.
    if (m_exportTypeCombox->count() == 0) {
        fillFormatList();
        m_exportTypeCombox->setCurrentIndex(ExportFilePaths::Pdf);
    } else {
        // A refilled list starts at its first entry, and the type follows it.
        fillFormatList();
        m_exportTypeCombox->setCurrentIndex(0);
        m_exportType = 0;
    }
}

void ExportFileDialog::showEvent(QShowEvent *event)
{
    ShadowDialog::showEvent(event);
    // Refits the label to the view each time the dialog is shown.
    if (ExportFileScene *scene = previewScene())
        scene->viewzoomFit();
}

void ExportFileDialog::changeEvent(QEvent *event)
{
    // A language switch relabels every widget and refills the format list, which also resets the
    // export type to 0, the PNG entry.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}

// ---- the label ---------------------------------------------------------------------

ExportFileScene *ExportFileDialog::previewScene() const
{
    // Null until addPreviewItem has set a scene, or while the view holds a scene of another type.
    return qobject_cast<ExportFileScene *>(m_graphicsView->scene());
}

void ExportFileDialog::setSaveFilePath(const QString &name, const QString &caption)
{
    m_fileName->setText(caption);
    // The name is kept as a property apart from the caption: startExport builds paths from the
    // property, and retranslateUi checks it to keep the caption.
    m_fileName->setProperty("filename", name);
}

void ExportFileDialog::addPreviewItem(const QString &documentText, double dpi, double fontdpi,
                                      const QString &dataFileKey)
{
    QDomDocument document;
    // In the label document, the root's paper element supplies the page attributes and its
    // children the drawn items; the root's version and source attributes go to every item's
    // parser.
    document.setContent(documentText);
    const QDomElement root = document.firstChildElement(QStringLiteral("Tessra"));
    const QDomElement paperElement = root.firstChildElement(QStringLiteral("paper"));
    const QString version = root.attribute(QStringLiteral("version"));
    const QString source = root.attribute(QStringLiteral("source"));
    PaperProperty record;
    IOManager::instance()->parsePaperAttributes(paperElement, record);
    // Rotation is reset so the preview shows the label unrotated; dpi and fontdpi come from the
    // caller.
    record.rotate = 0;
    record.version = version;
    record.dpi = dpi;
    record.fontdpi = fontdpi;

    ExportFileScene *scene = createPreviewScene(m_graphicsView, record);
    // A null scene ends the setup with no renderer, so paging does nothing and startExport goes
    // straight to onClose.
    if (!scene) {
        LOG_ERROR("NULL == scene");
        return;
    }
    scene->setDataFileKey(dataFileKey);
    PaperItem *paper = scene->getPaperItem();
    if (!paper)
        return;
    // With no sender this takes the no-watermark branch: button 0 is selected and the paper's
    // watermark is emptied.
    applyWatermarkChoice(nullptr);
    paper->setProperty("dpi", dpi);
    paper->setProperty("fontdpi", fontdpi);
    // The preview shows the label as it is: its items neither move nor select.
    const int fixedItems = 1;
    // Each child node of the paper element is parsed onto the paper item, in document order.
    for (QDomNode node = paperElement.firstChild(); !node.isNull(); node = node.nextSibling())
        IOManager::instance()->parseDrawObjects(node, paper, version, source, dpi, false, fixedItems);

    // The renderer is created only once the scene and its items are ready, and it gets the scene
    // last, after every connection is in place.
    m_renderer = new ExportFileRender;
    // The renderer lives on its worker thread, yet its preview side runs here,
    // on the thread that owns the preview: every call to it is direct.
    connect(this, &ExportFileDialog::on_previousBtn_signal, m_renderer, &ExportFileRender::viewPreviousrecord,
            Qt::DirectConnection);
    connect(this, &ExportFileDialog::on_nextBtn_signal, m_renderer, &ExportFileRender::viewNextrecord,
            Qt::DirectConnection);
    connect(this, &ExportFileDialog::on_pageSpinBox_textEdited_signal, m_renderer,
            &ExportFileRender::setCurrentIndex, Qt::DirectConnection);
    connect(this, &ExportFileDialog::on_tablePrint_valueChange_signal, m_renderer,
            &ExportFileRender::setTablePrintList, Qt::DirectConnection);
    connect(m_renderer, &ExportFileRender::leftRecord, this, &ExportFileDialog::setLeftRecordValid);
    connect(m_renderer, &ExportFileRender::rightRecord, this, &ExportFileDialog::setRightRecordValid);
    connect(m_renderer, &ExportFileRender::currentIndexSignal, this, &ExportFileDialog::changepageSpinBoxPage);
    // Queued, because the finish signal comes from the renderer's worker thread, while the slot
    // shows messages and closes widgets here.
    connect(m_renderer, &ExportFileRender::exportFinishedSignal, this, &ExportFileDialog::exportFinishedSlot,
            Qt::QueuedConnection);
    m_renderer->setPreviewScene(scene);
}

void ExportFileDialog::addTablePrintPage()
{
    ExportFileScene *scene = previewScene();
    if (!scene) {
        LOG_ERROR("NULL == scene");
        return;
    }
    DatabaseManager *data = DatabaseManager::instance();
    const QString key = scene->dataFileKey();
    const QMap<QString, QStringList> columns = data->getMapColumnData(key);
    // An empty column map means the label has no data source.
    if (columns.isEmpty()) {
        LOG_ERROR("mapData.isEmpty()");
        // A label without a data source still makes one label.
        applySelection({0}, {1});
        return;
    }
    // The animation shows only if loading lasts past kLoadingDelayMs. If the data arrives sooner,
    // removeAnimation has already set m_loadingFinished, and the timer shows nothing.
    if (m_loadingAnimation) {
        m_loadingFinished = false;
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            // The timer deletes itself. The animation is placed just before it shows, because the
            // dialog may have moved since the timer started.
            timer->deleteLater();
            placeAnimation();
            if (!m_loadingFinished && m_loadingAnimation) {
                m_loadingAnimation->start();
                m_loadingAnimation->show();
            }
        });
        timer->start(kLoadingDelayMs);
    }
    QStringList names = data->getFieldNameList(key);
    // Placeholder field names are shown with the translated word.
    for (QString &name : names)
        name.replace(QStringLiteral("$$Field$$"), tr("Field"));
    // The dialog's events go first to the table's event filter.
    installEventFilter(m_tablePrint);
    m_tablePrint->addTableHeader(data->getRecordCount(key), data->getColumnCount(key), names);
    m_tablePrint->setTabelData(columns);
    // The spin box allows up to the record count until the table's selection resets the range in
    // applySelection.
    m_pageSpinBox->setMaximum(data->getRecordCount(key));
    m_tablePrint->setControlsEnabled(true, false);
    m_tablePrint->setRowCheckOptions(8, 16);
}

// ---- records and labels -------------------------------------------------------------

void ExportFileDialog::applySelection(const QList<int> &rowList, const QList<int> &copiesList)
{
    // The renderer gets the rows and copies first; then the page controls follow the total. For
    // example, copies {2, 3} give a total of 5: Next is enabled, Previous stays as it was until
    // the renderer reports, and the spin box range becomes 1 to 5 at page 1.
    emit on_tablePrint_valueChange_signal(rowList, copiesList);
    const int total = totalOf(copiesList);
    setPageLabel(total);
    if (total < 2) {
        m_previousBtn->setEnabled(false);
        m_nextBtn->setEnabled(false);
    } else {
        m_nextBtn->setEnabled(true);
    }
    // Blocked so that resetting to page 1 does not send a second page change to the renderer on
    // top of the new selection.
    const QSignalBlocker blocker(m_pageSpinBox);
    if (total <= 0) {
        m_pageSpinBox->setRange(0, 0);
        m_pageSpinBox->setValue(0);
    } else {
        m_pageSpinBox->setRange(1, total);
        m_pageSpinBox->setValue(1);
    }
}

void ExportFileDialog::tablePrintValueChangedSlot(const QList<int> &rowList, const QList<int> &copiesList)
{
    applySelection(rowList, copiesList);
}

void ExportFileDialog::defaultSelectTableRange()
{
    QList<int> rows;
    QList<int> copies;
    m_tablePrint->getSelectedRecords(rows, copies);
    applySelection(rows, copies);
}

// Runs when the table has its data: the animation goes, and the table's current selection becomes
// the export range.
void ExportFileDialog::loadDatabaseFinished()
{
    removeAnimation();
    defaultSelectTableRange();
}

void ExportFileDialog::on_previousBtn_clicked()
{
    emit on_previousBtn_signal();
}

void ExportFileDialog::on_nextBtn_clicked()
{
    emit on_nextBtn_signal();
}

void ExportFileDialog::on_pageSpinBox_valueChanged(int value)
{
    // Every change reaches the renderer's setCurrentIndex, whether it was typed or set by
    // changepageSpinBoxPage.
    emit on_pageSpinBox_textEdited_signal(value);
}

void ExportFileDialog::setLeftRecordValid(bool valid)
{
    m_previousBtn->setEnabled(valid);
}

void ExportFileDialog::setRightRecordValid(bool valid)
{
    m_nextBtn->setEnabled(valid);
}

void ExportFileDialog::changepageSpinBoxPage(int page)
{
    m_pageSpinBox->setValue(page);
}

void ExportFileDialog::setPageLabel(int total)
{
    m_pageLabel->setText(PageCountText::of(tr("Total"), total, tr("Page")));
    LabelFit::fitWidth(m_pageLabel);
}

void ExportFileDialog::setDataBaseBtn(int count)
{
    setReg(count);
}

void ExportFileDialog::setReg(int count)
{
    // Same button and range rule as applySelection, but the renderer is not told and the spin box
    // is not blocked, so setting page 1 here still reaches the renderer. For example, count 1
    // gives range 1 to 1 with both buttons off.
    if (count >= 2) {
        m_nextBtn->setEnabled(true);
    } else {
        m_previousBtn->setEnabled(false);
        m_nextBtn->setEnabled(false);
    }
    m_pageSpinBox->setRange(count > 0 ? 1 : 0, count > 0 ? count : 0);
    m_pageSpinBox->setValue(count > 0 ? 1 : 0);
}

// ---- choices ---------------------------------------------------------------------------

void ExportFileDialog::on_exportTypeCombox_currentIndexChanged(int index)
{
    m_exportType = index;
}

void ExportFileDialog::onQualityChanged()
{
    // All three buttons are cleared, then only the sender is reselected and its factor stored. A
    // call not made by one of these buttons leaves none selected and m_quality unchanged.
    for (VCustomButton *button : m_qualityButtons)
        button->setState(kNotSelected);
    for (int i = 0; i < 3; ++i) {
        if (sender() == m_qualityButtons[i]) {
            m_quality = kQualities[i];
            m_qualityButtons[i]->setState(kSelected);
        }
    }
}

void ExportFileDialog::onWatermarkChanged()
{
    applyWatermarkChoice(sender());
}

void ExportFileDialog::applyWatermarkChoice(QObject *sender)
{
    // Every path first removes the scene's watermark items and deselects all buttons, then picks a
    // branch by sender: button 1 opens the custom dialog, button 2 applies the default text, and
    // anything else, null included, means no watermark.
    ExportFileScene *scene = previewScene();
    WatermarkLayout::removeWatermarkItems(scene);
    for (VCustomButton *button : m_watermarkButtons)
        button->setState(kNotSelected);
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;

    if (sender == m_watermarkButtons[1]) {
        m_watermarkType = 1;
        m_watermarkButtons[1]->setState(kSelected);
        auto *dialog = new CustomWatermarkDialog(this);
        connect(dialog, &CustomWatermarkDialog::confirmWatermarkSignal, this,
                &ExportFileDialog::confirmWatermarkSlot);
        if (!paper) {
            LOG_ERROR("NULL == scene");
            delete dialog;
            return;
        }
        // The custom dialog previews a copy of the label, serialised from the paper's children,
        // using the dpi and fontdpi properties stored by addPreviewItem.
        dialog->addPreviewItem(IOManager::instance()->toXmlString(paper, paper->childItems()),
                               paper->property("dpi").toDouble(), paper->property("fontdpi").toDouble());
        WatermarkProperty record = paper->watermark().value<WatermarkProperty>();
        // A label without watermark text opens the custom dialog with the default text.
        if (record.text.isEmpty())
            record.text = QLatin1String(kDefaultWatermarkText);
        dialog->setWatermarkProperty(record);
        // The dialog runs modally; watermark items appear only if it emits its confirm signal to
        // confirmWatermarkSlot.
        dialog->exec();
        return;
    }
    if (sender == m_watermarkButtons[2]) {
        m_watermarkType = 2;
        m_watermarkButtons[2]->setState(kSelected);
        if (paper) {
            WatermarkProperty record;
            record.text = QLatin1String(kDefaultWatermarkText);
            record.tiled = 0;
            record.flag = true;
            // The record is stored on the paper and also drawn at once through
            // confirmWatermarkSlot.
            paper->setWatermark(QVariant::fromValue(record));
            confirmWatermarkSlot(QVariant::fromValue(record));
            scene->update();
        }
        return;
    }
    m_watermarkType = 0;
    m_watermarkButtons[0]->setState(kSelected);
    if (paper) {
        // A default WatermarkProperty clears the paper's watermark; its items were already removed
        // at the top.
        paper->setWatermark(QVariant::fromValue(WatermarkProperty()));
        scene->update();
    }
}

void ExportFileDialog::confirmWatermarkSlot(const QVariant &property)
{
    const WatermarkProperty record = property.value<WatermarkProperty>();
    // Only adds items; any earlier ones were removed by applyWatermarkChoice before this point.
    WatermarkLayout::addWatermarkItems(previewScene(), &record);
}

// ---- the export ------------------------------------------------------------------

void ExportFileDialog::setFolderChooser(FolderChooser chooser)
{
    // An empty function restores the file-dialog default, so m_folderChooser is never empty.
    m_folderChooser = chooser ? std::move(chooser) : chooseFolder;
}

void ExportFileDialog::setMessageShower(MessageShower shower)
{
    m_messageShower = shower ? std::move(shower) : showMessageBox;
}

void ExportFileDialog::on_exportBtn_clicked()
{
    startExport();
}

bool ExportFileDialog::confirmReplacing(const QStringList &targets)
{
    // No question is asked when none of the targets exists. Otherwise only Yes goes ahead, and No
    // or Cancel stop the export. %n takes the count of existing files.
    const QStringList existing = ExportFilePaths::existingTargets(targets);
    if (existing.isEmpty())
        return true;
    const QString text = tr("%n of the files to export already exist in this folder. Replace them?", nullptr,
                            existing.size());
    return m_messageShower(text, kQuestion) == kYes;
}

void ExportFileDialog::startExport()
{
    // The chooser starts at the last saved folder; an empty answer ends the export here with
    // nothing changed.
    const QString folder = m_folderChooser(this, tr("Select save path"), IOManager::instance()->saveFilePath());
    if (folder.isEmpty())
        return;
    // The folder is stored before any check, so the next export starts in it even if this one
    // stops.
    IOManager::instance()->writeSaveFilePath(folder);
    const QString name = m_fileName->property("filename").toString();
    const QString base = ExportFilePaths::basePath(folder, name);
    // basePath returns an empty string when the label's name cannot form a file name; the dialog
    // then stays open.
    if (base.isEmpty()) {
        LOG_ERROR("refused export file name");
        m_messageShower(tr("The label's name cannot be used as a file name. Rename the label and try again."),
                        kError);
        return;
    }
    if (m_renderer) {
        // The empty scope is checked twice: here, before asking about files, and again through
        // requestExport's own result.
        if (m_renderer->recordList().isEmpty()) {
            m_messageShower(tr("Please select the export scope."), kWarning);
            return;
        }
        // The number of labels to render decides how many target names are checked for
        // replacement.
        const int count = m_renderer->renderCount();
        if (!confirmReplacing(ExportFilePaths::targetPaths(base, m_exportType, count)))
            return;
        if (m_renderer->requestExport(base, m_exportType, m_watermarkType, m_quality) ==
            ExportFileRender::NoRecords) {
            m_messageShower(tr("Please select the export scope."), kWarning);
            return;
        }
        // Marks that closing must also wait for exportFinishedSlot.
        m_exportStarted = true;
    }
    // Reached after an export has started, or when there is no renderer. Each refusal above
    // returns first and leaves the dialog open.
    onClose();
}

void ExportFileDialog::exportFinishedSlot(int outcome, const QStringList &failedFiles)
{
    m_exportFinished = true;
    // A non-empty file list replaces the general or no-label text. NotEncodable instead takes its
    // reason from the first entry of failedFiles.
    if (outcome != ExportFileRender::Exported) {
        QString text = tr("The export failed.");
        if (outcome == ExportFileRender::NoLabels)
            text = tr("The export failed: there is no label to export.");
        if (outcome == ExportFileRender::NotEncodable)
            text = tr("Nothing was exported. %1").arg(failedFiles.value(0));
        else if (!failedFiles.isEmpty())
            text = tr("These files could not be written:") + QLatin1Char('\n') +
                   failedFiles.join(QLatin1Char('\n'));
        m_messageShower(text, kError);
    }
    closeWhenDone();
}

void ExportFileDialog::tableClearedSlot(QWidget *widget)
{
    // clearFinished may report another widget's clearing; only this dialog's own clearing counts.
    if (widget != this)
        return;
    m_tableCleared = true;
    closeWhenDone();
}

void ExportFileDialog::closeWhenDone()
{
    // Without an export the table alone decides; with one, both must be done.
    if (m_tableCleared && (m_exportFinished || !m_exportStarted)) {
        // For example, a close without exporting: the table is cleared and no export started, so
        // the dialog closes at once. After Export, it waits for the finish signal as well.
        close();
        deleteLater();
    }
}

bool ExportFileDialog::onClose()
{
    // Hides rather than closes. The table reports its clearing through clearFinished, and
    // closeWhenDone then ends the dialog. Always returns true.
    removeAnimation();
    m_tablePrint->clearCtrl(this);
    hide();
    return true;
}

void ExportFileDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Handled here alone: the dialog's own Escape would close and delete it.
        onClose();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter start the export just as the button does.
        on_exportBtn_clicked();
        return;
    default:
        ShadowDialog::keyPressEvent(event);
    }
}

// ---- the loading animation ------------------------------------------------------------

void ExportFileDialog::showAnimation(bool show)
{
    if (!m_loadingAnimation)
        return;
    // Placed before starting, so the animation appears over the table at the dialog's current
    // position.
    if (show) {
        placeAnimation();
        m_loadingAnimation->start();
    } else {
        m_loadingAnimation->stop();
    }
}

void ExportFileDialog::deleteAnimation()
{
    removeAnimation();
}

void ExportFileDialog::removeAnimation()
{
    // m_loadingFinished is set first, so a pending delay timer does not start the animation; then
    // the animation is hidden, detached, stopped and deleted.
    m_loadingFinished = true;
    if (!m_loadingAnimation)
        return;
    m_loadingAnimation->hide();
    m_loadingAnimation->setParent(nullptr);
    m_loadingAnimation->stop();
    delete m_loadingAnimation.data();
}

void ExportFileDialog::placeAnimation()
{
    if (!m_loadingAnimation)
        return;
    const QRect dialog = frameGeometry();
    const QRect table = m_tablePrint->frameGeometry();
    const QRect animation = m_loadingAnimation->frameGeometry();
    // Centres the animation over the table, past the Range caption, and lifts it above the
    // dialog's bottom by half the animation and table heights plus 63. For example, a table 329
    // wide and an animation 100 wide give x = dialog left + caption width + 114.
    m_loadingAnimation->move(dialog.left() + m_rangeLabel->width() + (table.width() - animation.width()) / 2,
                             dialog.bottom() - (animation.height() + table.height()) / 2 - 63);
}

void ExportFileDialog::moveEvent(QMoveEvent *event)
{
    ShadowDialog::moveEvent(event);
    // Keeps the animation in place over the table when the dialog moves.
    placeAnimation();
}
