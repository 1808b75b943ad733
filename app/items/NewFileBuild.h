/*
 * Declares a ShadowDialog that holds spin boxes for width, height, columns, gap and two offsets,
 * plus a shape combo box, colour and picture areas, a foldable advanced section and a
 * LabelPreview. Public slots take each control's change; private helpers build the widgets, set
 * their texts, wire them and pass single changes on. The fields after the widget pointers keep the
 * dialog's own state: its mode, whether the advanced section is open, and the chosen colour and
 * background picture with its path and URL. A caller sets the mode and may load a PaperProperty
 * before showing the dialog.
 */
#pragma once

#include "PaperProperty.h"
#include "ShadowDialog.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QVariant>

class LabelPreview;
class MyDoubleSpinBox;
class MySpinBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TitleWidget;

// The label set-up dialog: size, columns and their gap, print offsets, shape,
// background colour and picture, with a live preview of the layout. It serves
// a new label (mode 0) and the set-up of the open label (mode 1); confirming
// emits the paper record of the chosen mode. Values show in the user's unit
// (millimetres or inches); the record is always in millimetres.
class NewFileBuild : public ShadowDialog
{
    Q_OBJECT

public:
    // Mode's values are the ints that setMode takes and that m_mode stores.
    enum Mode
    {
        NewLabel = 0,
        ModifyLabel = 1
    };

    explicit NewFileBuild(QWidget *parent = nullptr);

    // Takes a plain int, so the signature does not limit it to Mode's two values.
    void setMode(int mode);
    int mode() const { return m_mode; }
    void setPaperProperty(const PaperProperty &property);
    PaperProperty getPaperProperty() const;
    void loadBackgroundImage(const QString &path, const QString &url);
    void clearBackgroundImage();
    void setBackgroundColor(const QString &color);

    bool isAdvancedShown() const { return m_advancedShown; }
    bool isPictureLoaded() const { return m_pictureLoaded; }
    // QImage is implicitly shared, so returning it by value costs no pixel copy.
    QImage backgroundPicture() const { return m_picture; }
    QString backgroundColor() const { return m_color; }

signals:
    void newLabelToolButtonClickedSignal(PaperProperty property);
    void modifyLabelSignal(PaperProperty property);
    // The map is passed by non-const reference, so the sender must pass a named map and receivers
    // can change it.
    void labelPropertyChanged(QMap<QString, QVariant> &changes);
    // Carries no data; it only asks a receiver to start choosing a picture.
    void openBgImgChoose();

public slots:
    void on_widthSpinBox_valueChanged(double value);
    void on_heightSpinBox_valueChanged(double value);
    void on_colCountSpinBox_valueChanged(int value);
    void on_colSpacingSpinBox_valueChanged(double value);
    void onLeftAndRightChanged(double value);
    void onUpAndDownChanged(double value);
    void on_shapeCombox_currentIndexChanged(int index);
    void on_advamceBtn_clicked();
    void on_bgcolorBtn_clicked();
    void on_newLabelToolButton_clicked();
    void onClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void connectControls();
    // Takes one key and value, the same shape as an entry of labelPropertyChanged's map.
    void announce(const QString &key, const QVariant &value);
    void showThumbnail(const QImage &picture);
    void setAdvanceArrow(bool expanded);
    bool inInches() const;

    // Starts as NewLabel until setMode is called.
    int m_mode = NewLabel;
    bool m_advancedShown = false;
    bool m_pictureLoaded = false;
    // Colour kept as a hex string; the default is white.
    QString m_color = QStringLiteral("#ffffff");
    // The loaded picture, kept with the path and URL given to loadBackgroundImage; m_pictureLoaded
    // tells whether one is set.
    QImage m_picture;
    QString m_picturePath;
    QString m_pictureUrl;

    TitleWidget *m_title = nullptr;
    QLabel *m_labelSet = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_heightLabel = nullptr;
    QLabel *m_columnsLabel = nullptr;
    QLabel *m_gapLabel = nullptr;
    QLabel *m_leftRightLabel = nullptr;
    QLabel *m_upDownLabel = nullptr;
    QLabel *m_shapeLabel = nullptr;
    MyDoubleSpinBox *m_width = nullptr;
    MyDoubleSpinBox *m_height = nullptr;
    MySpinBox *m_columns = nullptr;
    MyDoubleSpinBox *m_gap = nullptr;
    MyDoubleSpinBox *m_leftRight = nullptr;
    MyDoubleSpinBox *m_upDown = nullptr;
    QToolButton *m_advanceButton = nullptr;
    QLabel *m_advanceLabel = nullptr;
    QWidget *m_advanceWidget = nullptr;
    QComboBox *m_shape = nullptr;
    QWidget *m_colorWidget = nullptr;
    QLabel *m_colorSwatch = nullptr;
    QLabel *m_colorLabel = nullptr;
    QWidget *m_pictureWidget = nullptr;
    QLabel *m_thumbnail = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_deleteOverlay = nullptr;
    QPushButton *m_confirm = nullptr;
    LabelPreview *m_preview = nullptr;
};
