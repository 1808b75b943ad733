/*
 * Builds a frameless, modal editor for a watermark: a form on the left whose controls reach the
 * on_* slots through their object names, and a graphics view on the right that holds the label
 * preview. A caller builds the preview first with addPreviewItem or setPreviewPaper, then calls
 * setWatermarkProperty, which fills the controls and takes a heap copy into m_property. Until then
 * the slots change nothing but the slider value labels. Each edit writes into that copy and either
 * lays the watermark items out again (text, font size, tiling) or restyles the placed ones through
 * updateWatermarkItems. OK emits the copy and ends with 1, and the title bar's close button ends
 * with 0.
 */
#include "CustomWatermarkDialog.h"

#include "ExportFileScene.h"
#include "IOManager.h"
#include "Log.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PreviewScene.h"
#include "TitleWidget.h"
#include "WatermarkItem.h"
#include "WatermarkLayout.h"

#include <QColorDialog>
#include <QDomDocument>
#include <QEvent>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Sets the range before the value: a new QSlider has the range 0 to 99, so setting 330 first would
// clamp it to 99. The object name is what connectSlotsByName matches to an on_<name>_valueChanged
// slot.
QSlider *slider(QWidget *parent, const QString &name, int minimum, int maximum, int value)
{
    auto *control = new QSlider(Qt::Horizontal, parent);
    control->setObjectName(name);
    control->setRange(minimum, maximum);
    control->setValue(value);
    return control;
}

// The caption on the left of a form row.
QLabel *rowLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(48);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *valueLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The default ColorPicker is Qt's colour dialog with an alpha channel, which gives an invalid
// colour when it is cancelled.
QColor pickWithColorDialog(const QColor &initial, QWidget *parent, const QString &title)
{
    return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
}

} // namespace

// connectSlotsByName runs after buildForm because it binds only children that already exist under
// matching object names. With WA_DeleteOnClose set, closing the dialog also deletes it.
CustomWatermarkDialog::CustomWatermarkDialog(QWidget *parent)
    : ShadowDialog(parent), m_colorPicker(pickWithColorDialog)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(642, 414);
    buildForm();
    m_colorPallet->installEventFilter(this);
    QMetaObject::connectSlotsByName(this);
}

CustomWatermarkDialog::~CustomWatermarkDialog() = default;

// The close button's connections made by connectTitleBar are cut and the button is routed to
// onClose, so closing ends the dialog with 0. The slider start values (24, 330, 16) agree with
// their label texts and stand until setWatermarkProperty replaces them.
void CustomWatermarkDialog::buildForm()
{
    const Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("backgroundLayout"));
    frame.titleWidget->setTitleText(tr("Watermark setting"));
    connectTitleBar(frame.titleWidget);
    disconnect(frame.titleWidget, &TitleWidget::onCloseBtnClickedSignal, nullptr, nullptr);
    connect(frame.titleWidget, &TitleWidget::onCloseBtnClickedSignal, this, &CustomWatermarkDialog::onClose);

    auto *content = new QWidget(frame.backGroundWidget);
    auto *row = new QHBoxLayout(content);
    auto *left = new QWidget(content);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setFixedWidth(318);
    auto *form = new QFormLayout(left);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_text = new QLineEdit(left);
    m_text->setObjectName(QStringLiteral("watermarkTextLineEdit"));
    m_text->setMaxLength(10);
    m_text->setMinimumSize(214, 24);
    form->addRow(rowLabel(left, tr("Text")), m_text);
    m_colorPallet = new QLabel(left);
    m_colorPallet->setObjectName(QStringLiteral("colorPallet"));
    m_colorPallet->setMinimumSize(186, 24);
    auto *colorButton = new QPushButton(left);
    colorButton->setObjectName(QStringLiteral("colorPalletButton"));
    colorButton->setFixedSize(21, 24);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(m_colorPallet);
    colorRow->addWidget(colorButton);
    form->addRow(rowLabel(left, tr("Color")), colorRow);
    // Ranges: transparency 0 to 100 percent, direction 0 to 359 degrees, font size 3 to 100
    // points.
    m_transparent = slider(left, QStringLiteral("transparentSlider"), 0, 100, 24);
    m_transparent->setMaximumWidth(173);
    m_transparentText = valueLabel(left, QStringLiteral("transparentLabelText"), QStringLiteral("24%"));
    auto *transparentRow = new QHBoxLayout;
    transparentRow->addWidget(m_transparent);
    transparentRow->addWidget(m_transparentText);
    form->addRow(rowLabel(left, tr("Transparent")), transparentRow);
    m_direction = slider(left, QStringLiteral("directionSlider"), 0, 359, 330);
    m_directionText = valueLabel(left, QStringLiteral("directionLabelText"), QStringLiteral("330°"));
    auto *directionRow = new QHBoxLayout;
    directionRow->addWidget(m_direction);
    directionRow->addWidget(m_directionText);
    form->addRow(rowLabel(left, tr("Direction")), directionRow);
    m_fontSize = slider(left, QStringLiteral("fontSizeSlider"), 3, 100, 16);
    m_fontSizeText = valueLabel(left, QStringLiteral("fontSizeLabelText"), QStringLiteral("16") + tr("pt"));
    auto *fontSizeRow = new QHBoxLayout;
    fontSizeRow->addWidget(m_fontSize);
    fontSizeRow->addWidget(m_fontSizeText);
    form->addRow(rowLabel(left, tr("Font size")), fontSizeRow);
    m_yes = new QRadioButton(tr("Yes"), left);
    m_yes->setObjectName(QStringLiteral("yesRadioButton"));
    m_no = new QRadioButton(tr("No"), left);
    m_no->setObjectName(QStringLiteral("noRadioButton"));
    auto *tiledRow = new QHBoxLayout;
    tiledRow->addWidget(m_yes);
    tiledRow->addWidget(m_no);
    form->addRow(rowLabel(left, tr("Tiled")), tiledRow);
    m_ok = new QPushButton(tr("OK"), left);
    m_ok->setObjectName(QStringLiteral("okPushButton"));
    m_ok->setMinimumSize(214, 35);
    form->addRow(rowLabel(left, QString()), m_ok);
    m_view = new QGraphicsView(content);
    m_view->setObjectName(QStringLiteral("graphicsView"));
    m_view->setMinimumSize(294, 309);
    row->addWidget(left);
    row->addWidget(m_view, 1);
    frame.backgroundLayout->addWidget(content);
}

void CustomWatermarkDialog::setColorPicker(ColorPicker picker)
{
    // A null picker brings back the colour dialog, so m_colorPicker always holds a callable.
    m_colorPicker = picker ? std::move(picker) : pickWithColorDialog;
}

ExportFileScene *CustomWatermarkDialog::previewScene() const
{
    return qobject_cast<ExportFileScene *>(m_view->scene());
}

// Expects a root element Tessra with a paper child; text that does not parse gives a null root and
// so a null paper, which ends here. The root's version and source attributes go to the item
// parser. Version, dpi and fontdpi are set on the parsed paper record before setPreviewPaper
// builds the scene, and every child node of the paper element is then parsed onto the new paper
// item.
void CustomWatermarkDialog::addPreviewItem(const QString &xml, double dpi, double fontdpi)
{
    QDomDocument document;
    document.setContent(xml);
    const QDomElement root = document.firstChildElement(QStringLiteral("Tessra"));
    const QDomElement paperElement = root.firstChildElement(QStringLiteral("paper"));
    if (paperElement.isNull()) {
        // Without its paper the text is no label: a preview of defaults would mislead.
        LOG_ERROR("no paper in the label document");
        return;
    }
    const QString version = root.attribute(QStringLiteral("version"));
    const QString source = root.attribute(QStringLiteral("source"));
    PaperProperty paper;
    IOManager::instance()->parsePaperAttributes(paperElement, paper);
    paper.version = version;
    paper.dpi = dpi;
    paper.fontdpi = fontdpi;
    setPreviewPaper(paper);
    ExportFileScene *scene = previewScene();
    if (!scene)
        return;
    // The preview shows the label as it is: its items neither move nor select.
    const bool design = false;
    const int fixedItems = 1;
    for (QDomNode node = paperElement.firstChild(); !node.isNull(); node = node.nextSibling())
        IOManager::instance()->parseDrawObjects(node, scene->getPaperItem(), version, source, dpi, design,
                                                fixedItems);
}

void CustomWatermarkDialog::setPreviewPaper(const PaperProperty &paper)
{
    // A new preview replaces the old one with everything on it.
    QGraphicsScene *previous = m_view->scene();
    // The view lets go of the scene before the scene is deleted, so it never points at a freed
    // scene. Deleting the scene also removes every item on it.
    m_view->setScene(nullptr);
    delete previous;
    PaperProperty preview = paper;
    preview.rotate = 0;
    if (!createPreviewScene(m_view, preview))
        LOG_ERROR("NULL == scene");
}

// The paper takes the record first. The heap copy is made only after the controls show the record,
// and the items are laid out from that copy. Without a preview scene the controls and m_property
// are left as they were.
void CustomWatermarkDialog::setWatermarkProperty(const WatermarkProperty &property)
{
    ExportFileScene *scene = previewScene();
    if (!scene)
        return;
    scene->getPaperItem()->setWatermark(QVariant::fromValue(property));
    // Showing the record runs the control slots, which change nothing while
    // the dialog holds no record.
    m_property.reset();
    m_text->setText(property.text);
    showColor(property.color);
    m_transparent->setValue(property.alpha);
    m_direction->setValue(property.angle);
    m_fontSize->setValue(property.fontSize);
    (property.tiled ? m_yes : m_no)->setChecked(true);
    m_property = std::make_unique<WatermarkProperty>(property);
    WatermarkLayout::addWatermarkItems(scene, m_property.get());
}

void CustomWatermarkDialog::addWatermarkSlot(const WatermarkProperty *property)
{
    WatermarkLayout::addWatermarkItems(previewScene(), property);
}

// Lays the items out again from the edited record; the text, font size and tiling slots call it,
// and without a record it does nothing.
void CustomWatermarkDialog::rebuildWatermarks()
{
    if (m_property)
        addWatermarkSlot(m_property.get());
}

void CustomWatermarkDialog::updateWatermarkItems()
{
    ExportFileScene *scene = previewScene();
    if (!scene || !m_property)
        return;
    PaperItem *paper = scene->getPaperItem();
    paper->setWatermark(QVariant::fromValue(*m_property));
    const QRectF text = WatermarkLayout::watermarkTextRect(*m_property);
    for (QGraphicsItem *item : paper->getAllChildItems()) {
        // Only WatermarkItem children are touched: toGraphicsObject gives null for items that are
        // not QObjects, and qobject_cast passes that null through.
        auto *watermark = qobject_cast<WatermarkItem *>(item->toGraphicsObject());
        if (!watermark)
            continue;
        watermark->setW(text.width());
        watermark->setTextlist(QStringList{m_property->text});
        watermark->setTextColor(m_property->color);
        watermark->setFontsize(m_property->fontSize);
        watermark->setAlpha(m_property->alpha);
        watermark->setAngle(m_property->angle);
    }
    scene->update();
}

void CustomWatermarkDialog::on_watermarkTextLineEdit_textChanged(const QString &text)
{
    if (!m_property)
        return;
    // The items are laid out again for the new text, then restyled so that their width follows its
    // text rect.
    m_property->text = text;
    rebuildWatermarks();
    updateWatermarkItems();
}

void CustomWatermarkDialog::showColor(const QString &name)
{
    // The name is also kept as the swatch's dynamic property color, so the picker can start from
    // it without reading the stylesheet.
    m_colorPallet->setStyleSheet(QStringLiteral("background-color:") + name + QLatin1Char(';'));
    m_colorPallet->setProperty("color", name);
}

void CustomWatermarkDialog::on_colorPalletButton_clicked()
{
    if (!m_property)
        return;
    QString initial = m_colorPallet->property("color").toString();
    if (initial.isEmpty())
        initial = QStringLiteral("#E5E5E5");
    const QColor color = m_colorPicker(QColor(initial), this, tr("color select"));
    // A cancelled picker leaves the colour as it was.
    if (!color.isValid())
        return;
    // color.name() has the #rrggbb form, so any alpha picked in the dialog is not stored; opacity
    // comes from the transparency slider.
    showColor(color.name());
    m_property->color = color.name();
    updateWatermarkItems();
}

void CustomWatermarkDialog::on_transparentSlider_valueChanged(int value)
{
    // The label follows the slider even while no record is held, as during setWatermarkProperty.
    m_transparentText->setText(QStringLiteral("%1%").arg(value));
    if (!m_property)
        return;
    m_property->alpha = value;
    updateWatermarkItems();
}

void CustomWatermarkDialog::on_directionSlider_valueChanged(int value)
{
    m_directionText->setText(QStringLiteral("%1°").arg(value));
    if (!m_property)
        return;
    m_property->angle = value;
    updateWatermarkItems();
}

void CustomWatermarkDialog::on_fontSizeSlider_valueChanged(int value)
{
    m_fontSizeText->setText(QStringLiteral("%1").arg(value) + tr("pt"));
    if (!m_property)
        return;
    // Font size also sets the text rect, so the items are laid out again before they are restyled.
    m_property->fontSize = value;
    rebuildWatermarks();
    updateWatermarkItems();
}

void CustomWatermarkDialog::on_yesRadioButton_clicked()
{
    if (!m_property)
        return;
    // Tiling is stored as 1 or 0, and the items are only laid out again, not restyled.
    m_property->tiled = 1;
    rebuildWatermarks();
}

void CustomWatermarkDialog::on_noRadioButton_clicked()
{
    if (!m_property)
        return;
    m_property->tiled = 0;
    rebuildWatermarks();
}

void CustomWatermarkDialog::on_okPushButton_clicked()
{
    // Without a record OK emits nothing but still ends the dialog with 1; the signal carries a
    // copy of the record in a QVariant.
    if (m_property)
        emit confirmWatermarkSignal(QVariant::fromValue(*m_property));
    done(1);
}

void CustomWatermarkDialog::onClose()
{
    done(0);
}

void CustomWatermarkDialog::showEvent(QShowEvent *event)
{
    ShadowDialog::showEvent(event);
    if (ExportFileScene *scene = previewScene())
        scene->viewzoomFit();
}

bool CustomWatermarkDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The press is eaten so that the label does no handling of its own; every other event goes to
    // ShadowDialog.
    if (watched == m_colorPallet && event->type() == QEvent::MouseButtonPress) {
        on_colorPalletButton_clicked();
        return true;
    }
    return ShadowDialog::eventFilter(watched, event);
}
