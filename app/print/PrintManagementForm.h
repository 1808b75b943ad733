#pragma once

#include <QString>

class MySpinBox;
class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TitleWidget;

// The print dialog's widgets, named as the rest of the program and the style
// sheet know them, with the texts they show. The dialog and its rooms act on
// these widgets; the form itself holds no state beyond the page count shown.
// Its texts keep the dialog's translation context, "PrintManagement".
class PrintManagementForm
{
public:
    static constexpr int kPanelWidth = 400;
    // The most labels a count or a record selection may ask for.
    static constexpr int kCopiesCap = 999999;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
    // The connection button's text, for the chosen printer's method.
    void retranslateConnection();
    // The texts the dialog built from its state: the connection, the page
    // count and the no-printer entry (the one entry without a printer method).
    void retranslateState();
    // Which print mode is checked: "Number" or "Custom Print".
    bool numberChosen() const;
    bool rangeChosen() const;
    // The direction button's picture for id 0, 1 or 2 (0, 90, 180 degrees).
    static QString directionPicture(int id, bool checked);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *backGroundWidget = nullptr;
    QVBoxLayout *verticalLayout_9 = nullptr;
    TitleWidget *titleWidget = nullptr;
    QHBoxLayout *horizontalLayout_8 = nullptr;
    QWidget *widget_2 = nullptr;
    QVBoxLayout *verticalLayout_8 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *printLabel = nullptr;
    QRadioButton *usbRadioButton = nullptr;
    QHBoxLayout *horizontalLayout_13 = nullptr;
    QComboBox *driverCombox = nullptr;
    QToolButton *printProToolButton = nullptr;
    QCheckBox *printToFileCheckBox = nullptr;
    QWidget *printDirectionLayoutWidget = nullptr;
    QLabel *printDirectionLabel = nullptr;
    QWidget *printDirectionWidget = nullptr;
    QToolButton *printDirectionBtn0 = nullptr;
    QToolButton *printDirectionBtn90 = nullptr;
    QToolButton *printDirectionBtn180 = nullptr;
    QRadioButton *bluetoothRadioButton = nullptr;
    QHBoxLayout *horizontalLayout_14 = nullptr;
    QWidget *bluetoothCombox = nullptr;
    QLabel *itemIconLabel = nullptr;
    QLabel *itemTextLabel = nullptr;
    QPushButton *popupButton = nullptr;
    QToolButton *bluetoothProToolButton = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QLabel *setLabel = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QRadioButton *numberRadioButton = nullptr;
    MySpinBox *printNumberSpinBox = nullptr;
    QToolButton *optionToolButton = nullptr;
    QHBoxLayout *horizontalLayout_16 = nullptr;
    QRadioButton *rangePrintRadioButton = nullptr;
    QComboBox *selectCopiesFieldComboBox = nullptr;
    QWidget *tabelBgWidget = nullptr;
    QVBoxLayout *verticalLayout_121 = nullptr;
    QTabWidget *tablePrintWidget = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QToolButton *printToolButton = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *titleNameWidget = nullptr;
    QLabel *fileName = nullptr;
    QLabel *fileSize = nullptr;
    QLabel *columnCount = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QVBoxLayout *viewHlayout = nullptr;
    QWidget *toolWidget = nullptr;
    QToolButton *zoomOutBtn = nullptr;
    QToolButton *zoomInBtn = nullptr;
    QToolButton *fitWindowBtn = nullptr;
    QToolButton *firstBtn = nullptr;
    QToolButton *frontBtn = nullptr;
    QSpinBox *pageSpinBox = nullptr;
    QLabel *pageLabel = nullptr;
    int pageCount = -1; // shown in pageLabel once known
    QToolButton *nextBtn = nullptr;
    QToolButton *lastBtn = nullptr;

private:
    void setupLeftPanel();
    void setupRightColumn();
};
