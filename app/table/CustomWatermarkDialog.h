#pragma once

#include "ShadowDialog.h"
#include "WatermarkProperty.h"

#include <QVariant>
#include <memory>

class GraphicsScene;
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
    explicit CustomWatermarkDialog(QWidget *parent = nullptr);
    ~CustomWatermarkDialog() override;

    // The preview's paper, as a preview (nothing on it reacts to the mouse).
    void setPreviewPaper(const PaperProperty &paper);
    void setWatermarkProperty(const WatermarkProperty &property);
    const WatermarkProperty *watermarkProperty() const { return m_property.get(); }
    GraphicsScene *previewScene() const { return m_scene.get(); }

signals:
    void confirmWatermarkSignal(const QVariant &property);

public slots:
    void onClose();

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
    std::unique_ptr<GraphicsScene> m_scene;
    std::unique_ptr<WatermarkProperty> m_property;
};
