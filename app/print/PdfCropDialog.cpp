/*
 * Builds and drives the frameless "PDF Editing" dialog: a row of three tabs above a stacked widget
 * whose page indices match the Page enum, and a centred foot text. The tab widgets are watched by
 * eventFilter, which switches pages on a press and changes a tab's picture and text colour on
 * hover. switchPage keeps the tab looks, the foot text and the split widget's image in step with
 * the shown page. Complete reads the crop widget's state and the two spin boxes, emits the signal
 * that fits the current page, and hides the dialog rather than closing it.
 */
#include "PdfCropDialog.h"

#include "MySpinBox.h"
#include "PdfCuttingWidget.h"
#include "PdfSplitWidget.h"
#include "TitleWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Text colour of the hovered or current tab; kPlain is used for every other tab.
const char *const kHighlighted = "color: #00599C;";
const char *const kPlain = "color: #676F77;";

// Per tab: its names in the form and its two pictures.
struct TabForm
{
    // Object names for the tab's widget, layout, icon label and text label, then the picture file
    // names shown when plain and when highlighted.
    const char *widget, *layout, *icon, *text, *normalPicture, *hoverPicture;
};
// Indexed like the Page enum and the stacked pages: 0 is SortPage, 1 (the "cutting" names) is
// CroppingPage and 2 (the "split" names) is CuttingPage.
const TabForm kTabForms[3] = {
    {"sortWidgetLayout", "horizontalLayout_3", "sortIconLabel", "sortBtnLabel", "sortNormal.png", "sortHover.png"},
    {"cuttingWidgetLayout", "horizontalLayout_5", "cuttingIconLabel", "cuttingBtnLabel", "cuttingNormal.png",
     "cuttingHover.png"},
    {"splitWidgetLayout", "horizontalLayout_6", "splitIconLabel", "splitBtnLabel", "splitNormal.png",
     "splitHover.png"},
};

// Turns a picture file into a style sheet from the resource folder, for example "sortNormal.png"
// gives "image:url(:/pdfIcon/pcicon/pdficon/sortNormal.png);".
QString pictureStyle(const char *picture)
{
    return QStringLiteral("image:url(:/pdfIcon/pcicon/pdficon/%1);").arg(QLatin1String(picture));
}

// Passing the parent to the layout constructor installs the layout on that widget, so callers need
// not call setLayout.
QHBoxLayout *hbox(QWidget *parent, const char *name, int spacing, QMargins margins)
{
    auto *layout = new QHBoxLayout(parent);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QVBoxLayout *vbox(QWidget *parent, const char *name, int spacing, QMargins margins)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

// The 40 by 20 hint only matters when there is no room; horizontally it grows to push its
// neighbours apart, which centres the foot text and moves the Complete button to the right.
QSpacerItem *expandingSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Object names matter: connectSlotsByName at the end of setupUi binds on_completeBtn_clicked and
// the two on_..._valueChanged slots through "completeBtn", "transverseSpinBox" and
// "portraitSpinBox", so renaming those children silently disconnects the slots.
template <typename T> T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

PdfCropDialog::PdfCropDialog(QWidget *parent) : ShadowDialog(parent)
{
    // setupUi must run first, because every following line uses widgets it creates.
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_title->setTitleText(tr("PDF Editing"));
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(onClose()));

    // The Sort tab shows neither picture nor text, so only Cropping and Cutting are visible, while
    // its stacked page still occupies index 0.
    m_tabs[SortPage].icon->hide();
    m_tabs[SortPage].text->hide();
    for (int tab = 0; tab < 3; ++tab)
        m_tabs[size_t(tab)].icon->setStyleSheet(pictureStyle(tab == CroppingPage ? kTabForms[tab].hoverPicture
                                                                                 : kTabForms[tab].normalPicture));
    m_footText->setText(tr("The crop range is automatically applied to the entire document."));

    // After the pages are added the stack is on page 0, so this call is not stopped by
    // switchPage's same-index return and applies the Cropping tab look and foot text.
    switchPage(CroppingPage);
    // Filters are installed only after the tabs exist; tabOf then maps each watched widget back to
    // its index.
    for (const Tab &tab : m_tabs)
        tab.widget->installEventFilter(this);
}

void PdfCropDialog::setupUi()
{
    setObjectName(QStringLiteral("PdfCropDialog"));
    resize(1040, 640);
    Frame frame = buildFrame(QStringLiteral("horizontalLayout"), QStringLiteral("verticalLayout"));
    m_title = frame.titleWidget;
    m_title->setMinimumSize(0, 40);

    auto *content = named<QWidget>(frame.backGroundWidget, "contentWidget");
    frame.backgroundLayout->addWidget(content);
    QVBoxLayout *contentLayout = vbox(content, "verticalLayout_2", 0, QMargins());

    // The tab row creates m_completeButton, which retranslateUi needs, so it is built before
    // retranslateUi runs.
    contentLayout->addWidget(buildTabRow(content));

    auto *pagesHolder = new QWidget(content);
    QVBoxLayout *pagesLayout = vbox(pagesHolder, "verticalLayout_4", 0, QMargins(24, 11, 24, 0));
    m_pages = named<QStackedWidget>(pagesHolder, "cropStackStackedWidget");
    pagesLayout->addWidget(m_pages);
    contentLayout->addWidget(pagesHolder, 1);

    auto *sortPage = named<QWidget>(m_pages, "sortPageWidget");
    // The sort page gets only an empty layout; it exists to keep the page indices aligned with the
    // Page enum.
    vbox(sortPage, "verticalLayout_3", 0, QMargins(0, 0, 0, 40));
    m_pages->addWidget(sortPage);

    auto *cuttingPage = named<QWidget>(m_pages, "cuttingPageWidget");
    QVBoxLayout *cuttingLayout = vbox(cuttingPage, "verticalLayout_5", 0, QMargins());
    // The crop widget on page 1 is the source of the crop rectangle, scale and cutting flag read
    // on Complete.
    m_cuttingWidget = named<PdfCuttingWidget>(cuttingPage, "cuttingWidget");
    vbox(m_cuttingWidget, "verticalLayout_6", 0, QMargins());
    cuttingLayout->addWidget(m_cuttingWidget);
    m_pages->addWidget(cuttingPage);

    // Added third, so the split page lands at index 2, CuttingPage.
    m_pages->addWidget(buildSplitPage());

    auto *foot = new QWidget(content);
    QHBoxLayout *footLayout = hbox(foot, "horizontalLayout_11", 6, QMargins(11, 8, 11, 16));
    footLayout->addItem(expandingSpacer());
    m_footText = named<QLabel>(foot, "footTextLabel");
    m_footText->setMinimumHeight(16);
    // Plain text keeps a translated foot text from being read as rich text.
    m_footText->setTextFormat(Qt::PlainText);
    footLayout->addWidget(m_footText);
    footLayout->addItem(expandingSpacer());
    contentLayout->addWidget(foot);

    // Runs after every label and the button exist, because it sets text on each of them;
    // connectSlotsByName follows once all named children are in place.
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

QWidget *PdfCropDialog::buildTabRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    QHBoxLayout *rowLayout = hbox(row, "horizontalLayout_7", 6, QMargins(0, 16, 28, 10));
    auto *tabsHolder = new QWidget(row);
    // The tab widgets are created in kTabForms order, so m_tabs[i] is the tab of page i.
    QHBoxLayout *tabsLayout = hbox(tabsHolder, "horizontalLayout_4", 23, QMargins(11, 3, 0, 0));
    for (int tab = 0; tab < 3; ++tab) {
        const TabForm &form = kTabForms[tab];
        Tab &t = m_tabs[size_t(tab)];
        t.widget = named<QWidget>(tabsHolder, form.widget);
        QHBoxLayout *layout = hbox(t.widget, form.layout, 0, QMargins());
        t.icon = named<QLabel>(t.widget, form.icon);
        t.icon->setFixedSize(32, 32);
        t.text = named<QLabel>(t.widget, form.text);
        layout->addWidget(t.icon);
        layout->addWidget(t.text);
        tabsLayout->addWidget(t.widget);
    }
    rowLayout->addWidget(tabsHolder);
    rowLayout->addItem(expandingSpacer());
    m_completeButton = named<QPushButton>(row, "completeBtn");
    m_completeButton->setMinimumSize(88, 36);
    rowLayout->addWidget(m_completeButton);
    return row;
}

QWidget *PdfCropDialog::buildSplitPage()
{
    // The page itself is a split widget without a picture: it paints the
    // rounded background behind the spin boxes and the grid.
    auto *page = named<PdfSplitWidget>(m_pages, "splitPageWidget");
    QVBoxLayout *pageLayout = vbox(page, "verticalLayout_13", 0, QMargins());

    auto *operate = named<QWidget>(page, "operateWidget");
    operate->setFixedHeight(52);
    QHBoxLayout *operateLayout = hbox(operate, "horizontalLayout_2", 70, QMargins(0, 6, 0, 16));
    // Fills the label and spin box through the reference parameters; each box starts at 0 within 0
    // to PdfSplitWidget::MaxCount.
    auto addCount = [operate, operateLayout](const char *layoutName, const char *labelName, const char *boxName,
                                             QLabel *&label, MySpinBox *&box) {
        auto *layout = new QHBoxLayout;
        layout->setObjectName(QLatin1String(layoutName));
        layout->setSpacing(6);
        layout->setContentsMargins(0, 0, 0, 0);
        label = named<QLabel>(operate, labelName);
        box = named<MySpinBox>(operate, boxName);
        box->setMinimumSize(96, 24);
        box->setRange(0, PdfSplitWidget::MaxCount);
        box->setValue(0);
        layout->addWidget(label);
        layout->addWidget(box);
        operateLayout->addLayout(layout);
    };
    // On Complete the transverse box plus 1 becomes the row count and the portrait box plus 1 the
    // column count, so 0 means one undivided row or column.
    addCount("horizontalLayout_9", "transverseLabel", "transverseSpinBox", m_transverseLabel, m_transverseSpinBox);
    addCount("horizontalLayout_8", "portraitLabel", "portraitSpinBox", m_portraitLabel, m_portraitSpinBox);
    operateLayout->addItem(expandingSpacer());
    pageLayout->addWidget(operate);

    // A zero minimum size lets the grid widget shrink with the dialog; its stretch of 1 gives it
    // the height the count row leaves.
    m_splitWidget = named<PdfSplitWidget>(page, "splitWidget");
    m_splitWidget->setMinimumSize(0, 0);
    vbox(m_splitWidget, "verticalLayout_7", 0, QMargins());
    pageLayout->addWidget(m_splitWidget, 1);
    return page;
}

// The window title stays untranslated, and the icon labels are emptied because their pictures come
// from style sheets. The foot text is also emptied; only the constructor and switchPage set it.
void PdfCropDialog::retranslateUi()
{
    setWindowTitle(QStringLiteral("PdfCropDialog"));
    m_tabs[SortPage].text->setText(tr("Sort"));
    m_tabs[CroppingPage].text->setText(tr("Cropping"));
    m_tabs[CuttingPage].text->setText(tr("Cutting"));
    m_completeButton->setText(tr("Complete"));
    m_transverseLabel->setText(tr("Transverse"));
    m_portraitLabel->setText(tr("Vertical"));
    for (const Tab &tab : m_tabs)
        tab.icon->setText(QString());
    m_footText->setText(QString());
}

void PdfCropDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The title widget is not covered by retranslateUi, so its text is set again here.
        m_title->setTitleText(tr("PDF Editing"));
    }
    ShadowDialog::changeEvent(event);
}

void PdfCropDialog::showTabLook(int tab, bool highlighted)
{
    const TabForm &form = kTabForms[tab];
    m_tabs[size_t(tab)].icon->setStyleSheet(pictureStyle(highlighted ? form.hoverPicture : form.normalPicture));
    m_tabs[size_t(tab)].text->setStyleSheet(QLatin1String(highlighted ? kHighlighted : kPlain));
}

// A call with the page already shown does nothing at all, not even a refresh of the tab looks; an
// index outside 0 to 2 goes to the stack but changes no tab look or foot text.
void PdfCropDialog::switchPage(int index)
{
    if (m_pages->currentIndex() == index)
        return;
    m_pages->setCurrentIndex(index);
    if (index < SortPage || index > CuttingPage)
        return;
    for (int tab = 0; tab < 3; ++tab)
        showTabLook(tab, tab == index);
    // Indexed by page; the Sort page has no foot text.
    const QString foot[3] = {QString(), tr("The crop range is automatically applied to the entire document."),
                             tr("The split range is automatically applied to the entire document.")};
    m_footText->setText(foot[index]);
    // Entering CuttingPage gives the split widget the crop widget's cropped picture, so the grid
    // is drawn over the cropped area instead of over the whole page.
    if (index == CuttingPage)
        m_splitWidget->setImage(m_cuttingWidget->croppedImage());
}

// Setting the boxes to 0 reaches the split widget through the valueChanged slots, but only when a
// box held another value.
void PdfCropDialog::resetCropPage()
{
    switchPage(CroppingPage);
    m_cuttingWidget->setCutting(false);
    m_transverseSpinBox->setValue(0);
    m_portraitSpinBox->setValue(0);
}

// Both widgets get the page; the split widget's picture is replaced by the cropped one on the next
// switch to CuttingPage.
void PdfCropDialog::setPageImage(const QImage &image)
{
    m_cuttingWidget->setImage(image);
    m_splitWidget->setImage(image);
}

// Returns -1 for any object that is not one of the three tab widgets.
int PdfCropDialog::tabOf(QObject *watched) const
{
    for (int tab = 0; tab < 3; ++tab)
        if (m_tabs[size_t(tab)].widget == watched)
            return tab;
    return -1;
}

// A press switches to the tab's page, entering highlights the tab, and leaving removes the
// highlight except on the current page's tab. Every event is still passed on to ShadowDialog, so
// none is consumed here.
bool PdfCropDialog::eventFilter(QObject *watched, QEvent *event)
{
    const int tab = tabOf(watched);
    if (tab >= 0) {
        if (event->type() == QEvent::MouseButtonPress)
            switchPage(tab);
        else if (event->type() == QEvent::Enter)
            showTabLook(tab, true);
        else if (event->type() == QEvent::Leave && m_pages->currentIndex() != tab)
            showTabLook(tab, false);
    }
    return ShadowDialog::eventFilter(watched, event);
}

void PdfCropDialog::onClose()
{
    hide();
}

void PdfCropDialog::on_transverseSpinBox_valueChanged(int value)
{
    m_splitWidget->setTransverseCount(value);
}

void PdfCropDialog::on_portraitSpinBox_valueChanged(int value)
{
    m_splitWidget->setPortraitCount(value);
}

// The crop state is read whatever the page; on the Sort page no signal is emitted but the dialog
// still hides. For example, transverse 2 and portrait 1 on CuttingPage emit rowCount 3 and
// columnCount 2.
void PdfCropDialog::on_completeBtn_clicked()
{
    const int page = m_pages->currentIndex();
    const QRectF rect = m_cuttingWidget->cropRect();
    const float scale = m_cuttingWidget->scale();
    const bool cutting = m_cuttingWidget->isCutting();
    if (page == CroppingPage)
        emit pdfCuttingSignal(cutting, rect, scale);
    else if (page == CuttingPage)
        emit pdfSplitSignal(cutting, m_transverseSpinBox->value() + 1, m_portraitSpinBox->value() + 1, rect, scale);
    hide();
}

void PdfCropDialog::cropImageOverSlot() {}
