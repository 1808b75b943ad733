/*
 * Builds and runs the dialog that sets a label's paper: size, columns, gap, offsets, shape,
 * background colour and picture, shown in millimetres or inches as the option file says.
 * setPaperProperty fills the controls from a record. Each control change reaches the LabelPreview
 * as a one-key map through labelPropertyChanged, except the shape, which goes to it directly.
 * Confirming emits the record built by getPaperProperty for the current mode and closes the
 * dialog; the title bar's close button instead resets colour and picture and hides it. The
 * constructor creates the widgets before retranslateUi and connectControls use them.
 */
#include "NewFileBuild.h"

#include "Helper.h"
#include "IOManager.h"
#include "LabelPreview.h"
#include "MyDoubleSpinBox.h"
#include "MySpinBox.h"
#include "PaperLimits.h"
#include "PathHelpers.h"
#include "PictureFile.h"
#include "PrinterManager.h"
#include "TitleWidget.h"
#include "UnitConversion.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Resource pictures for the thumbnail placeholder, its delete overlay, and the advanced panel's
// expanded and collapsed arrows.
const char *const kAddPicture = ":/newsetlabel/pcicon/newsetlabel/newsetaddimg.png";
const char *const kDeletePicture = ":/newsetlabel/pcicon/newsetlabel/newsetdeleteimg.png";
const char *const kUpArrow = ":/newsetlabel/pcicon/newsetlabel/newsetuparrow.png";
const char *const kDownArrow = ":/newsetlabel/pcicon/newsetlabel/newsetdownarrow.png";

const QSize kControlSize(112, 24);
const QSize kThumbnailSize(112, 84);
const QString kWhite = QStringLiteral("#ffffff");
// Written into every record that getPaperProperty builds.
const QString kDocumentVersion = QStringLiteral("3.2.5");

// How the boxes show lengths in each unit; the record is always millimetres.
struct UnitLimits
{
    const char *suffix;
    // Range, decimals and step for width and height.
    double sizeMinimum;
    double sizeMaximum;
    int sizeDecimals;
    double sizeStep;
    // Highest left-right and up-down offset, with its step.
    double offsetMaximum;
    double offsetStep;
    // Range, decimals and step for the column gap, which shows no suffix.
    double gapMaximum;
    int gapDecimals;
    double gapStep;
};

// Millimetre boxes show whole numbers in steps of 1, bounded by the shared paper limits.
const UnitLimits kMillimetres{"mm",
                              PaperLimits::kMinSizeMM,
                              PaperLimits::kMaxSizeMM,
                              0,
                              1,
                              PaperLimits::kMaxOffsetMM,
                              1,
                              PaperLimits::kMaxGapMM,
                              0,
                              1};
// Inch boxes show two decimals in steps of 0.01.
const UnitLimits kInches{"in", 0.1, 19.68, 2, 0.01, 0.39, 0.01, 0.39, 2, 0.01};
// Offsets keep two decimals in both units.
const int kOffsetDecimals = 2;

// The option file's unit of measurement: 1 inches, anything else millimetres.
const int kInchUnit = 1;

void setLimits(QDoubleSpinBox *box, const QString &suffix, int decimals, double minimum, double maximum,
               double step)
{
    box->setSuffix(suffix);
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
}

// An empty named label; caption texts are set later in retranslateUi.
QLabel *captionLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

NewFileBuild::NewFileBuild(QWidget *parent) : ShadowDialog(parent)
{
    // Widgets first: retranslateUi and connectControls reach them through the members that setupUi
    // fills.
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Also sets the title through setMode, using the m_mode the dialog starts with.
    retranslateUi();
    connectControls();
    // Called after connectControls so that the white background is announced to the preview as
    // well.
    setBackgroundColor(kWhite);

    for (MyDoubleSpinBox *box : {m_width, m_height, m_gap, m_leftRight, m_upDown})
        Helper::getInstance()->setDoubleSpinBoxStyle(box, 1);
    Helper::getInstance()->setSpinBoxStyle(m_columns, 1);

    // Starts with the add-picture placeholder and the advanced panel collapsed, its arrow pointing
    // up.
    showThumbnail(QImage(QLatin1String(kAddPicture)));
    setAdvanceArrow(false);
    m_advanceWidget->hide();

    QFont confirmFont = m_confirm->font();
    confirmFont.setPointSize(12);
    m_confirm->setFont(confirmFont);
    // Clicks on the picture, the Advance caption and the colour swatch, and Return on the dialog
    // itself, are handled in eventFilter.
    for (QObject *watched : {static_cast<QObject *>(m_pictureWidget), static_cast<QObject *>(m_advanceLabel),
                             static_cast<QObject *>(m_colorSwatch), static_cast<QObject *>(this)})
        watched->installEventFilter(this);
}

// ---- form -----------------------------------------------------------------------

void NewFileBuild::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NewFileBuild"));
    resize(960, 543);
    // buildFrame supplies the title widget and the background widget and layout that the content
    // goes into.
    Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
    m_title = frame.titleWidget;

    auto *content = new QWidget(frame.backGroundWidget);
    content->setObjectName(QStringLiteral("contentWidget"));
    frame.backgroundLayout->addWidget(content);
    // Two columns: the form on the left and the preview on the right with stretch 1, so the
    // preview takes any spare width.
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(24, 16, 24, 24);
    columns->setSpacing(24);

    auto *form = new QWidget(content);
    form->setObjectName(QStringLiteral("setupWidget"));
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(12);
    columns->addWidget(form);

    m_labelSet = captionLabel(QStringLiteral("lbl_labelSet"), form);
    formLayout->addWidget(m_labelSet);

    auto *sizeGrid = new QGridLayout();
    sizeGrid->setHorizontalSpacing(12);
    sizeGrid->setVerticalSpacing(12);
    // Every double box gets the same fixed size; ranges and units are applied later in
    // setPaperProperty.
    auto addDouble = [form](const QString &name) {
        auto *box = new MyDoubleSpinBox(form);
        box->setObjectName(name);
        box->setFixedSize(kControlSize);
        return box;
    };
    m_width = addDouble(QStringLiteral("widthSpinBox"));
    m_height = addDouble(QStringLiteral("heightSpinBox"));
    m_columns = new MySpinBox(form);
    m_columns->setObjectName(QStringLiteral("colCountSpinBox"));
    m_columns->setFixedSize(kControlSize);
    // Columns are whole numbers within the paper limits, starting at 1.
    m_columns->setRange(PaperLimits::kMinColumns, PaperLimits::kMaxColumns);
    m_columns->setValue(1);
    m_gap = addDouble(QStringLiteral("colSpacingSpinBox"));
    m_widthLabel = captionLabel(QStringLiteral("lbl_width"), form);
    m_heightLabel = captionLabel(QStringLiteral("lbl_height"), form);
    m_columnsLabel = captionLabel(QStringLiteral("lbl_colCount"), form);
    m_gapLabel = captionLabel(QStringLiteral("lbl_colSpacing"), form);
    sizeGrid->addWidget(m_widthLabel, 0, 0);
    sizeGrid->addWidget(m_width, 0, 1);
    sizeGrid->addWidget(m_heightLabel, 0, 2);
    sizeGrid->addWidget(m_height, 0, 3);
    sizeGrid->addWidget(m_columnsLabel, 1, 0);
    sizeGrid->addWidget(m_columns, 1, 1);
    sizeGrid->addWidget(m_gapLabel, 1, 2);
    sizeGrid->addWidget(m_gap, 1, 3);
    formLayout->addLayout(sizeGrid);

    auto *advanceRow = new QHBoxLayout();
    m_advanceButton = new QToolButton(form);
    m_advanceButton->setObjectName(QStringLiteral("advamceBtn"));
    m_advanceButton->setFixedSize(16, 16);
    m_advanceLabel = captionLabel(QStringLiteral("lbl_advance"), form);
    m_advanceLabel->setCursor(Qt::PointingHandCursor);
    advanceRow->addWidget(m_advanceLabel);
    advanceRow->addWidget(m_advanceButton);
    advanceRow->addStretch();
    formLayout->addLayout(advanceRow);

    // The offsets live in their own widget so that on_advamceBtn_clicked can show or hide them
    // together.
    m_advanceWidget = new QWidget(form);
    m_advanceWidget->setObjectName(QStringLiteral("advanceWidget"));
    auto *advanceGrid = new QGridLayout(m_advanceWidget);
    advanceGrid->setContentsMargins(0, 0, 0, 0);
    advanceGrid->setHorizontalSpacing(12);
    m_leftRight = new MyDoubleSpinBox(m_advanceWidget);
    m_leftRight->setObjectName(QStringLiteral("leftAndRight"));
    m_leftRight->setFixedSize(kControlSize);
    m_upDown = new MyDoubleSpinBox(m_advanceWidget);
    m_upDown->setObjectName(QStringLiteral("upAndDown"));
    m_upDown->setFixedSize(kControlSize);
    m_leftRightLabel = captionLabel(QStringLiteral("lbl_leftAndRight"), m_advanceWidget);
    m_upDownLabel = captionLabel(QStringLiteral("lbl_upAndDown"), m_advanceWidget);
    advanceGrid->addWidget(m_leftRightLabel, 0, 0);
    advanceGrid->addWidget(m_leftRight, 0, 1);
    advanceGrid->addWidget(m_upDownLabel, 0, 2);
    advanceGrid->addWidget(m_upDown, 0, 3);
    formLayout->addWidget(m_advanceWidget);

    auto *lookGrid = new QGridLayout();
    lookGrid->setHorizontalSpacing(12);
    lookGrid->setVerticalSpacing(12);
    m_shapeLabel = captionLabel(QStringLiteral("lbl_shape"), form);
    m_shape = new QComboBox(form);
    m_shape->setObjectName(QStringLiteral("shapeCombox"));
    m_shape->setFixedSize(kControlSize);
    m_shape->setView(new QListView(m_shape));
    // Three empty entries whose texts retranslateUi sets; the index order rectangle, rounded
    // rectangle, ellipse is what shapeindex stores.
    m_shape->addItems({QString(), QString(), QString()});
    lookGrid->addWidget(m_shapeLabel, 0, 0);
    lookGrid->addWidget(m_shape, 0, 1);

    m_colorLabel = captionLabel(QStringLiteral("lbl_background"), form);
    m_colorWidget = new QWidget(form);
    m_colorWidget->setObjectName(QStringLiteral("colorWidget"));
    m_colorWidget->setFixedSize(kControlSize);
    auto *colorLayout = new QHBoxLayout(m_colorWidget);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    // The swatch shows the colour through its stylesheet; clicking it opens the colour chooser
    // through eventFilter.
    m_colorSwatch = captionLabel(QStringLiteral("lbl_color"), m_colorWidget);
    m_colorSwatch->setCursor(Qt::PointingHandCursor);
    colorLayout->addWidget(m_colorSwatch);
    lookGrid->addWidget(m_colorLabel, 1, 0);
    lookGrid->addWidget(m_colorWidget, 1, 1);

    m_pictureLabel = captionLabel(QStringLiteral("lbl_uploadImg"), form);
    m_pictureWidget = new QWidget(form);
    m_pictureWidget->setObjectName(QStringLiteral("bgImgwidget"));
    m_pictureWidget->setFixedSize(kThumbnailSize);
    // The thumbnail and the delete overlay are both children of the picture widget at its origin
    // and have the same size, so the overlay covers the thumbnail exactly when shown.
    m_thumbnail = captionLabel(QStringLiteral("lbl_bgImg"), m_pictureWidget);
    m_thumbnail->setFixedSize(kThumbnailSize);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_deleteOverlay = new QLabel(m_pictureWidget);
    m_deleteOverlay->setObjectName(QStringLiteral("lbl_deleteImg"));
    m_deleteOverlay->setFixedSize(kThumbnailSize);
    m_deleteOverlay->setPixmap(QPixmap(QLatin1String(kDeletePicture)));
    m_deleteOverlay->setAlignment(Qt::AlignCenter);
    m_deleteOverlay->hide();
    lookGrid->addWidget(m_pictureLabel, 2, 0, Qt::AlignTop);
    lookGrid->addWidget(m_pictureWidget, 2, 1);
    formLayout->addLayout(lookGrid);
    formLayout->addStretch();

    m_confirm = new QPushButton(form);
    m_confirm->setObjectName(QStringLiteral("newLabelToolButton"));
    m_confirm->setIconSize(QSize(32, 24));
    m_confirm->setAutoDefault(true);
    m_confirm->setMinimumSize(120, 36);
    formLayout->addWidget(m_confirm, 0, Qt::AlignLeft);

    m_preview = new LabelPreview(content);
    m_preview->setObjectName(QStringLiteral("prewidget"));
    m_preview->setMinimumSize(400, 440);
    columns->addWidget(m_preview, 1);
}

void NewFileBuild::retranslateUi()
{
    // Re-applies the title for the current mode in the current language.
    setMode(m_mode);
    m_labelSet->setText(tr("Label Set"));
    m_widthLabel->setText(tr("Width"));
    m_heightLabel->setText(tr("Height"));
    m_columnsLabel->setText(tr("Columns"));
    m_gapLabel->setText(tr("Gap"));
    m_advanceLabel->setText(tr("Advance Setup"));
    m_leftRightLabel->setText(tr("Left Right"));
    m_upDownLabel->setText(tr("Up Down"));
    m_shapeLabel->setText(tr("Shape"));
    m_shape->setItemText(0, tr("Rectangle"));
    // A non-breaking space keeps the two words on one line in the combo box.
    m_shape->setItemText(1, tr("Round") + QChar(0x00A0) + tr("Rect"));
    m_shape->setItemText(2, tr("Ellipse"));
    m_colorLabel->setText(tr("Color"));
    m_pictureLabel->setText(tr("Image"));
    m_confirm->setText(tr("Confirm"));
}

void NewFileBuild::connectControls()
{
    // The title widget's signals are connected by name, so their signatures must match these
    // strings exactly.
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(onClose()));
    connect(this, &NewFileBuild::labelPropertyChanged, m_preview, &LabelPreview::onLabelPropertyChanged);
    // QOverload picks the double overload of valueChanged for the pointer-based connections.
    const auto valueChanged = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    connect(m_width, valueChanged, this, &NewFileBuild::on_widthSpinBox_valueChanged);
    connect(m_height, valueChanged, this, &NewFileBuild::on_heightSpinBox_valueChanged);
    connect(m_columns, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &NewFileBuild::on_colCountSpinBox_valueChanged);
    connect(m_gap, valueChanged, this, &NewFileBuild::on_colSpacingSpinBox_valueChanged);
    connect(m_leftRight, valueChanged, this, &NewFileBuild::onLeftAndRightChanged);
    connect(m_upDown, valueChanged, this, &NewFileBuild::onUpAndDownChanged);
    connect(m_shape, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NewFileBuild::on_shapeCombox_currentIndexChanged);
    connect(m_advanceButton, &QToolButton::clicked, this, &NewFileBuild::on_advamceBtn_clicked);
    connect(m_confirm, &QPushButton::clicked, this, &NewFileBuild::on_newLabelToolButton_clicked);
}

// ---- mode and record --------------------------------------------------------------

void NewFileBuild::setMode(int mode)
{
    // Only NewLabel and ModifyLabel retitle; any other value keeps the old title and makes
    // confirming emit nothing.
    m_mode = mode;
    if (mode == NewLabel)
        m_title->setTitleText(tr("New Label"));
    else if (mode == ModifyLabel)
        m_title->setTitleText(tr("Label Set"));
}

bool NewFileBuild::inInches() const
{
    // Read on every call, so setPaperProperty and getPaperProperty each convert with the unit in
    // force at their own call.
    return IOManager::instance()->readOptionConfig().unitMeasurement == kInchUnit;
}

void NewFileBuild::setPaperProperty(const PaperProperty &property)
{
    const bool inches = inInches();
    const UnitLimits &limits = inches ? kInches : kMillimetres;
    const QString suffix = QLatin1String(limits.suffix);
    // Ranges and decimals are set before the values, since a spin box clamps and rounds each value
    // to its current range and decimals.
    for (QDoubleSpinBox *box :
         {static_cast<QDoubleSpinBox *>(m_width), static_cast<QDoubleSpinBox *>(m_height)})
        setLimits(box, suffix, limits.sizeDecimals, limits.sizeMinimum, limits.sizeMaximum, limits.sizeStep);
    for (QDoubleSpinBox *box :
         {static_cast<QDoubleSpinBox *>(m_leftRight), static_cast<QDoubleSpinBox *>(m_upDown)})
        setLimits(box, suffix, kOffsetDecimals, 0, limits.offsetMaximum, limits.offsetStep);
    setLimits(m_gap, QString(), limits.gapDecimals, 0, limits.gapMaximum, limits.gapStep);
    // The preview is told the unit because the announced values are in the shown unit, not in
    // millimetres.
    m_preview->setUnit(suffix);

    // Records hold millimetres; the boxes show inches when the option file says so.
    const auto shown = [inches](double mm) { return inches ? UnitConversion::mmToInch(mm) : mm; };
    // Each setValue that changes a box fires its valueChanged slot, so the preview hears every
    // value.
    m_width->setValue(shown(property.w));
    m_height->setValue(shown(property.h));
    m_gap->setValue(shown(property.colspacing));
    m_leftRight->setValue(shown(property.horoffset));
    m_upDown->setValue(shown(property.veroffset));
    m_columns->setValue(property.colcount);
    m_shape->setCurrentIndex(property.shapeindex);
    // Also announces the colour.
    setBackgroundColor(property.bgcolor);
    if (!property.backgroundImage.isNull()) {
        // The record brings its picture: the file it names is not read again.
        m_picture = property.backgroundImage;
        m_pictureLoaded = true;
        m_picturePath = property.background;
        m_pictureUrl = property.bgurl;
        showThumbnail(m_picture);
        announce(QStringLiteral("bgimg"), m_picture);
    } else {
        // Otherwise the picture is loaded from the named file.
        loadBackgroundImage(property.background, property.bgurl);
    }
}

PaperProperty NewFileBuild::getPaperProperty() const
{
    const bool inches = inInches();
    // The inverse of setPaperProperty's conversion, back to millimetres.
    const auto millimetres = [inches](double shown) {
        return inches ? UnitConversion::inchToMM(shown) : shown;
    };
    PaperProperty property;
    property.w = millimetres(m_width->value());
    property.h = millimetres(m_height->value());
    property.colspacing = millimetres(m_gap->value());
    property.horoffset = millimetres(m_leftRight->value());
    property.veroffset = millimetres(m_upDown->value());
    property.colcount = m_columns->value();
    // moreselect is always set, and databasefile is always empty in a record built here.
    property.moreselect = true;
    property.shapeindex = m_shape->currentIndex();
    property.version = kDocumentVersion;
    property.bgcolor = m_color;
    property.background = m_picturePath;
    property.bgurl = m_pictureUrl;
    property.backgroundImage = m_picture;
    // Screen dpi for both layout and fonts, plus the current printer's dpi.
    property.dpi = UnitConversion::getSystemDpi();
    property.fontdpi = UnitConversion::getSystemDpi();
    property.databasefile.clear();
    property.printerdpi = PrinterManager::getInstance()->getCurrentPrinterDpi();
    return property;
}

// ---- background ------------------------------------------------------------------

void NewFileBuild::loadBackgroundImage(const QString &path, const QString &url)
{
    // Cleared first, so an early return leaves no earlier picture behind.
    m_picture = QImage();
    if (fileExists(path)) {
        QImage picture = PictureFile::load(path, {"JPG", "PNG"});
        // Files at or above the large-file size are shrunk on their long side; a decoded picture
        // with no width or height returns at once, before the path, the url and the preview are
        // updated.
        if (QFileInfo(path).size() >= PictureFile::kLargeFileBytes) {
            if (picture.width() == 0 || picture.height() == 0)
                return;
            picture = PictureFile::shrunkToLongSide(picture);
        }
        m_picture = picture;
        m_pictureLoaded = true;
        showThumbnail(m_picture);
    } else {
        m_pictureLoaded = false;
        showThumbnail(QImage(QLatin1String(kAddPicture)));
    }
    // The path and url are kept even when the file is missing, so the record still names them.
    m_picturePath = path;
    m_pictureUrl = url;
    // The preview receives a null picture as well.
    announce(QStringLiteral("bgimg"), m_picture);
}

void NewFileBuild::clearBackgroundImage()
{
    m_picture = QImage();
    m_picturePath.clear();
    m_pictureUrl.clear();
    m_pictureLoaded = false;
    showThumbnail(QImage(QLatin1String(kAddPicture)));
    announce(QStringLiteral("bgimg"), m_picture);
}

void NewFileBuild::showThumbnail(const QImage &picture)
{
    // A null picture clears the thumbnail.
    if (picture.isNull()) {
        m_thumbnail->setPixmap(QPixmap());
        return;
    }
    // Scaled to fit the thumbnail label, keeping its aspect ratio.
    m_thumbnail->setPixmap(QPixmap::fromImage(
        picture.scaled(m_thumbnail->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void NewFileBuild::setBackgroundColor(const QString &color)
{
    // The swatch shows the colour through its stylesheet, and m_color keeps the string that goes
    // into the record.
    m_colorSwatch->setStyleSheet(QStringLiteral("background-color:") + color + QStringLiteral(";"));
    m_color = color;
    announce(QStringLiteral("bgcolor"), color);
}

void NewFileBuild::on_bgcolorBtn_clicked()
{
    // A cancelled dialog gives an invalid colour and changes nothing; name() gives the #rrggbb
    // form.
    const QColor chosen =
        QColorDialog::getColor(Qt::white, this, tr("color select"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setBackgroundColor(chosen.name());
}

// ---- announcements to the preview ------------------------------------------------

void NewFileBuild::announce(const QString &key, const QVariant &value)
{
    // One key per change, sent to the preview through the connection made in connectControls.
    QMap<QString, QVariant> changes{{key, value}};
    emit labelPropertyChanged(changes);
}

void NewFileBuild::on_widthSpinBox_valueChanged(double value)
{
    // Values are in the shown unit, as the preview was told in setPaperProperty.
    announce(QStringLiteral("width"), value);
}

void NewFileBuild::on_heightSpinBox_valueChanged(double value)
{
    announce(QStringLiteral("height"), value);
}

void NewFileBuild::on_colCountSpinBox_valueChanged(int value)
{
    announce(QStringLiteral("column"), value);
}

void NewFileBuild::on_colSpacingSpinBox_valueChanged(double value)
{
    announce(QStringLiteral("columnspace"), value);
}

void NewFileBuild::onLeftAndRightChanged(double value)
{
    announce(QStringLiteral("marginleft"), value);
}

void NewFileBuild::onUpAndDownChanged(double value)
{
    announce(QStringLiteral("margintop"), value);
}

void NewFileBuild::on_shapeCombox_currentIndexChanged(int index)
{
    // The shape goes straight to the preview rather than through announce.
    m_preview->setRectshape(index);
}

// ---- advanced panel, confirmation, closing ----------------------------------------

void NewFileBuild::setAdvanceArrow(bool expanded)
{
    // A down arrow when expanded, an up arrow when collapsed.
    m_advanceButton->setStyleSheet(
        QStringLiteral("border-style:none;") +
        QStringLiteral("border-image: url(%1);").arg(QLatin1String(expanded ? kDownArrow : kUpArrow)));
}

void NewFileBuild::on_advamceBtn_clicked()
{
    // Both calls read the old flag, which is flipped last.
    m_advanceWidget->setVisible(!m_advancedShown);
    setAdvanceArrow(!m_advancedShown);
    m_advancedShown = !m_advancedShown;
}

void NewFileBuild::on_newLabelToolButton_clicked()
{
    // Any other mode emits nothing, but the dialog still closes.
    if (m_mode == NewLabel)
        emit newLabelToolButtonClickedSignal(getPaperProperty());
    else if (m_mode == ModifyLabel)
        emit modifyLabelSignal(getPaperProperty());
    close();
}

void NewFileBuild::onClose()
{
    // Resets the colour and picture before hiding, announcing both to the preview.
    setBackgroundColor(kWhite);
    clearBackgroundImage();
    hide();
}

bool NewFileBuild::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Clicking the picture area removes a loaded picture; with none loaded it asks for one through
    // openBgImgChoose.
    if (watched == m_pictureWidget) {
        if (type == QEvent::MouseButtonPress) {
            // With a picture the thumbnail is its delete button.
            if (m_pictureLoaded)
                clearBackgroundImage();
            else
                emit openBgImgChoose();
        } else if (type == QEvent::Enter) {
            // The delete overlay shows on hover only while a picture is loaded.
            m_deleteOverlay->setVisible(m_pictureLoaded);
        } else if (type == QEvent::Leave) {
            m_deleteOverlay->hide();
        }
    } else if (watched == m_advanceLabel && type == QEvent::MouseButtonPress) {
        on_advamceBtn_clicked();
    } else if (watched == m_colorSwatch && type == QEvent::MouseButtonPress) {
        on_bgcolorBtn_clicked();
    } else if (watched == this && type == QEvent::KeyPress) {
        // Return and Enter on the dialog confirm, and returning true stops the key from going any
        // further.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_newLabelToolButton_clicked();
            return true;
        }
    }
    // All other events, and the handled cases above that do not return, reach the base filter.
    return ShadowDialog::eventFilter(watched, event);
}

void NewFileBuild::changeEvent(QEvent *event)
{
    // Texts follow a change of language.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}
