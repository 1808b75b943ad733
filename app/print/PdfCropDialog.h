#pragma once

#include "ShadowDialog.h"

#include <QRectF>
#include <array>

class MySpinBox;
class PdfCuttingWidget;
class PdfSplitWidget;
class QLabel;
class QPushButton;
class QStackedWidget;

// "PDF Editing": on the first page of the open PDF the user drags a crop
// rectangle ("Cropping") or chooses a split grid over the cropped page
// ("Cutting"); Complete hands the choice on through one of the two signals and
// hides the dialog, which keeps its choice for the next opening.
class PdfCropDialog : public ShadowDialog
{
    Q_OBJECT

public:
    enum Page { SortPage = 0, CroppingPage = 1, CuttingPage = 2 };

    explicit PdfCropDialog(QWidget *parent = nullptr);

    void switchPage(int index);
    void resetCropPage();
    void setPageImage(const QImage &image);

signals:
    void pdfCuttingSignal(bool cutting, QRectF rect, float scale);
    void pdfSplitSignal(bool cutting, int rowCount, int columnCount, QRectF rect, float scale);

public slots:
    void onClose();
    void on_transverseSpinBox_valueChanged(int value);
    void on_portraitSpinBox_valueChanged(int value);
    void on_completeBtn_clicked();
    void cropImageOverSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Tab
    {
        QWidget *widget = nullptr;
        QLabel *icon = nullptr;
        QLabel *text = nullptr;
    };

    void setupUi();
    QWidget *buildTabRow(QWidget *parent);
    QWidget *buildSplitPage();
    void retranslateUi();
    void showTabLook(int tab, bool highlighted);
    int tabOf(QObject *watched) const;

    TitleWidget *m_title = nullptr;
    std::array<Tab, 3> m_tabs;
    QPushButton *m_completeButton = nullptr;
    QStackedWidget *m_pages = nullptr;
    PdfCuttingWidget *m_cuttingWidget = nullptr;
    PdfSplitWidget *m_splitWidget = nullptr;
    MySpinBox *m_transverseSpinBox = nullptr;
    MySpinBox *m_portraitSpinBox = nullptr;
    QLabel *m_transverseLabel = nullptr;
    QLabel *m_portraitLabel = nullptr;
    QLabel *m_footText = nullptr;
};
