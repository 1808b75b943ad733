#pragma once

#include "ShadowDialog.h"
#include "WatermarkProperty.h"

#include <QColor>
#include <QVariant>
#include <functional>
#include <memory>

class ExportFileScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
struct PaperProperty;

// Edits a copy of a watermark record with a live preview of the label; OK
// hands the copy out through confirmWatermarkSignal.
class CustomWatermarkDialog : public ShadowDialog
{
    Q_OBJECT

public:
    // Asks the user for a colour, starting from the initial one; an invalid
    // colour means the user cancelled.
    using ColorPicker = std::function<QColor(const QColor &initial, QWidget *parent, const QString &title)>;

    explicit CustomWatermarkDialog(QWidget *parent = nullptr);
    ~CustomWatermarkDialog() override;

    // Builds the preview from the label's document text: its paper, never
    // turned, and every item on it, fixed in place.
    void addPreviewItem(const QString &xml, double dpi, double fontdpi);
    // Builds the preview from the label's paper record, never turned.
    void setPreviewPaper(const PaperProperty &paper);
    // Shows the record and starts editing a copy of it; nothing without a preview.
    void setWatermarkProperty(const WatermarkProperty &property);
    const WatermarkProperty *watermarkProperty() const { return m_property.get(); }
    // The preview's scene; null until a preview is built.
    ExportFileScene *previewScene() const;
    // The colour dialog unless another picker is given.
    void setColorPicker(ColorPicker picker);

signals:
    void confirmWatermarkSignal(const QVariant &property);

public slots:
    void addWatermarkSlot(const WatermarkProperty *property);
    void onClose();

protected:
    // A press on the colour swatch opens the colour picker, like its button.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The preview is fitted again once the view has its real size.
    void showEvent(QShowEvent *event) override;

private slots:
    void on_watermarkTextLineEdit_textChanged(const QString &text);
    void on_colorPalletButton_clicked();
    void on_transparentSlider_valueChanged(int value);
    void on_directionSlider_valueChanged(int value);
    void on_fontSizeSlider_valueChanged(int value);
    void on_yesRadioButton_clicked();
    void on_noRadioButton_clicked();
    void on_okPushButton_clicked();

private:
    void buildForm();
    void showColor(const QString &name);
    void rebuildWatermarks();
    // Changes that keep the layout: the existing items take the new values.
    void updateWatermarkItems();

    QLineEdit *m_text = nullptr;
    QLabel *m_colorPallet = nullptr;
    QSlider *m_transparent = nullptr;
    QLabel *m_transparentText = nullptr;
    QSlider *m_direction = nullptr;
    QLabel *m_directionText = nullptr;
    QSlider *m_fontSize = nullptr;
    QLabel *m_fontSizeText = nullptr;
    QRadioButton *m_yes = nullptr;
    QRadioButton *m_no = nullptr;
    QPushButton *m_ok = nullptr;
    QGraphicsView *m_view = nullptr;
    std::unique_ptr<WatermarkProperty> m_property;
    ColorPicker m_colorPicker;
};
