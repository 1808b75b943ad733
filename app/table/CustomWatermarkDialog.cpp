#include "CustomWatermarkDialog.h"

#include "GraphicsScene.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "TitleWidget.h"
#include "WatermarkItem.h"
#include "WatermarkLayout.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

QSlider *slider(QWidget *parent, const QString &name, int minimum, int maximum, int value)
{
    auto *control = new QSlider(Qt::Horizontal, parent);
    control->setObjectName(name);
    control->setRange(minimum, maximum);
    control->setValue(value);
    return control;
}

QLabel *valueLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

CustomWatermarkDialog::CustomWatermarkDialog(QWidget *parent) : ShadowDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(642, 414);
    buildForm();
    QMetaObject::connectSlotsByName(this);
}

CustomWatermarkDialog::~CustomWatermarkDialog() = default;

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
    m_text = new QLineEdit(left);
    m_text->setObjectName(QStringLiteral("watermarkTextLineEdit"));
    m_text->setMaxLength(10);
    m_text->setMinimumSize(214, 24);
    form->addRow(tr("Text"), m_text);
    m_colorPallet = new QLabel(left);
    m_colorPallet->setObjectName(QStringLiteral("colorPallet"));
    m_colorPallet->setMinimumSize(186, 24);
    auto *colorButton = new QPushButton(left);
    colorButton->setObjectName(QStringLiteral("colorPalletButton"));
    colorButton->setFixedSize(21, 24);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(m_colorPallet);
    colorRow->addWidget(colorButton);
    form->addRow(tr("Color"), colorRow);
    m_transparent = slider(left, QStringLiteral("transparentSlider"), 0, 100, 24);
    m_transparentText = valueLabel(left, QStringLiteral("transparentLabelText"), QStringLiteral("24%"));
    auto *transparentRow = new QHBoxLayout;
    transparentRow->addWidget(m_transparent);
    transparentRow->addWidget(m_transparentText);
    form->addRow(tr("Transparent"), transparentRow);
    m_direction = slider(left, QStringLiteral("directionSlider"), 0, 359, 330);
    m_directionText = valueLabel(left, QStringLiteral("directionLabelText"), QStringLiteral("330°"));
    auto *directionRow = new QHBoxLayout;
    directionRow->addWidget(m_direction);
    directionRow->addWidget(m_directionText);
    form->addRow(tr("Direction"), directionRow);
    m_fontSize = slider(left, QStringLiteral("fontSizeSlider"), 3, 100, 16);
    m_fontSizeText = valueLabel(left, QStringLiteral("fontSizeLabelText"), QStringLiteral("16") + tr("pt"));
    auto *fontSizeRow = new QHBoxLayout;
    fontSizeRow->addWidget(m_fontSize);
    fontSizeRow->addWidget(m_fontSizeText);
    form->addRow(tr("Font size"), fontSizeRow);
    m_yes = new QRadioButton(tr("Yes"), left);
    m_yes->setObjectName(QStringLiteral("yesRadioButton"));
    m_no = new QRadioButton(tr("No"), left);
    m_no->setObjectName(QStringLiteral("noRadioButton"));
    auto *tiledRow = new QHBoxLayout;
    tiledRow->addWidget(m_yes);
    tiledRow->addWidget(m_no);
    form->addRow(tr("Tiled"), tiledRow);
    m_ok = new QPushButton(tr("OK"), left);
    m_ok->setObjectName(QStringLiteral("okPushButton"));
    m_ok->setMinimumSize(214, 35);
    form->addRow(QString(), m_ok);
    m_view = new QGraphicsView(content);
    m_view->setObjectName(QStringLiteral("graphicsView"));
    m_view->setMinimumSize(294, 309);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->addWidget(left);
    row->addWidget(m_view, 1);
    frame.backgroundLayout->addWidget(content);
}

void CustomWatermarkDialog::setPreviewPaper(const PaperProperty &paper)
{
    m_view->setScene(nullptr);
    m_scene = std::make_unique<GraphicsScene>();
    m_scene->setBackgroundBrush(QColor(QStringLiteral("#D9D9D9")));
    PaperProperty preview = paper;
    preview.rotate = 0;
    m_scene->createPaperItem(preview);
    m_scene->getPaperItem()->setProperty("isPreview", 1);
    m_view->setScene(m_scene.get());
    m_view->fitInView(m_scene->getPaperItem(), Qt::KeepAspectRatio);
}

void CustomWatermarkDialog::setWatermarkProperty(const WatermarkProperty &property)
{
    if (!m_scene)
        return;
    m_scene->getPaperItem()->setWatermark(QVariant::fromValue(property));
    m_property.reset();
    m_text->setText(property.text);
    showColor(property.color);
    m_transparent->setValue(property.alpha);
    m_direction->setValue(property.angle);
    m_fontSize->setValue(property.fontSize);
    (property.tiled ? m_yes : m_no)->setChecked(true);
    m_property = std::make_unique<WatermarkProperty>(property);
    rebuildWatermarks();
}

void CustomWatermarkDialog::rebuildWatermarks()
{
    if (m_scene && m_property)
        WatermarkLayout::addWatermarkItems(m_scene->getPaperItem(), *m_property);
}

void CustomWatermarkDialog::updateWatermarkItems()
{
    if (!m_scene || !m_property)
        return;
    PaperItem *paper = m_scene->getPaperItem();
    paper->setWatermark(QVariant::fromValue(*m_property));
    const QRectF text = WatermarkLayout::watermarkTextRect(*m_property);
    for (QGraphicsItem *item : paper->getAllChildItems()) {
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
    m_scene->update();
}

void CustomWatermarkDialog::on_watermarkTextLineEdit_textChanged(const QString &text)
{
    if (!m_property)
        return;
    m_property->text = text;
    rebuildWatermarks();
    updateWatermarkItems();
}

void CustomWatermarkDialog::showColor(const QString &name)
{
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
    const QColor color =
        QColorDialog::getColor(QColor(initial), this, tr("color select"), QColorDialog::ShowAlphaChannel);
    // A cancelled picker leaves the colour as it was.
    if (!color.isValid())
        return;
    showColor(color.name());
    m_property->color = color.name();
    updateWatermarkItems();
}

void CustomWatermarkDialog::on_transparentSlider_valueChanged(int value)
{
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
    m_property->fontSize = value;
    rebuildWatermarks();
    updateWatermarkItems();
}

void CustomWatermarkDialog::on_yesRadioButton_clicked()
{
    if (!m_property)
        return;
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
    if (m_property)
        emit confirmWatermarkSignal(QVariant::fromValue(*m_property));
    done(1);
}

void CustomWatermarkDialog::onClose()
{
    done(0);
}
