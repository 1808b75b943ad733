/*
 * Builds and runs the print dialog's "Option" window: two count boxes for copies and groups, and
 * two radio pairs for whether the print dialog closes after printing and whether the label count
 * is recorded. The constructor builds and translates the widgets, makes the window a frameless,
 * application-modal dialog that deletes itself on close, then sets both radio pairs from the
 * option config read through IOManager. Confirm reads that config again, replaces only the two
 * choices, writes it back, emits both counts and ends with result 1. Cancel ends with result 0 and
 * writes nothing.
 */
#include "PrintManagementOption.h"

#include "IOManager.h"
#include "MySpinBox.h"
#include "TitleWidget.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Upper bound of both count boxes; with the lower bound of 1, a count of 0 or below cannot be
// entered.
constexpr int kMaxCount = 9999;

// The layout is created without a parent and is reparented when it is added to the dialog's column
// or to another row.
QHBoxLayout *row(const char *name, int spacing, const QMargins &margins)
{
    auto *layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

// The 60-pixel minimum width keeps the left column of labels at least that wide, so the controls
// to its right start no further left than that.
QLabel *rowLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(60);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Height is held at exactly 40 pixels (minimum and maximum), while the width may grow from 180.
MySpinBox *countBox(QWidget *parent, const char *name)
{
    auto *box = new MySpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    box->setMinimumSize(180, 40);
    box->setMaximumHeight(40);
    box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    box->setRange(1, kMaxCount);
    return box;
}

// The first choice of each pair is given 90 pixels and the second 60.
QRadioButton *radio(QWidget *parent, const char *name, int minWidth)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(minWidth, 20);
    return button;
}

} // namespace

PrintManagementOption::PrintManagementOption(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    retranslateUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    // The two button groups make each pair exclusive. Id 0 is the choice stored as 0 in the
    // config, and id 1 is the choice stored as nonzero.
    m_closeGroup = new QButtonGroup(this);
    m_closeGroup->addButton(m_close, 0);
    m_closeGroup->addButton(m_noClose, 1);
    m_recordGroup = new QButtonGroup(this);
    m_recordGroup->addButton(m_noRecord, 0);
    m_recordGroup->addButton(m_record, 1);
    m_noRecord->setChecked(true);
    m_close->setChecked(true);

    // Any nonzero value selects the second choice; for example, a printoperate of 2 checks "not
    // close", just as 1 does.
    const OptionConfig options = IOManager::instance()->readOptionConfig();
    (options.printoperate != 0 ? m_noClose : m_close)->setChecked(true);
    (options.printnumrecord != 0 ? m_record : m_noRecord)->setChecked(true);

    // Dragging the title bar moves the window through moveSlot; its close button closes the window
    // without writing the config or emitting the counts.
    connect(m_title, &TitleWidget::titleMoveSignal, this, &PrintManagementOption::moveSlot);
    connect(m_title, &TitleWidget::onCloseBtnClickedSignal, this, &QWidget::close);
    connect(m_confirm, &QPushButton::clicked, this, &PrintManagementOption::on_confirmPushButton_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &PrintManagementOption::on_cancelPushButton_clicked);
}

// Rows are appended top to bottom: copies, groups, close choice, record choice, a spacer, then the
// buttons. The frame from buildFrame supplies the background widget, its column layout and the
// title bar.
void PrintManagementOption::setupUi()
{
    setObjectName(QStringLiteral("PrintManagementOption"));
    resize(468, 346);
    const Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
    QWidget *content = frame.backGroundWidget;
    QVBoxLayout *column = frame.backgroundLayout;
    m_title = frame.titleWidget;
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_title->setMinimumSize(0, 48);

    QHBoxLayout *copiesRow = row("horizontalLayout_4", 0, QMargins(24, 32, 24, 0));
    m_labelCopies = rowLabel(content, "labelCopies");
    m_copiesSpinBox = countBox(content, "copiesSpinBox");
    copiesRow->addWidget(m_labelCopies);
    copiesRow->addWidget(m_copiesSpinBox);
    column->addLayout(copiesRow);

    QHBoxLayout *groupsRow = row("horizontalLayout_3", 0, QMargins(24, 8, 24, 0));
    m_labelGroup = rowLabel(content, "labelGroup");
    m_groupsSpinBox = countBox(content, "groupsSpinBox");
    m_groupsSpinBox->setFrame(true);
    groupsRow->addWidget(m_labelGroup);
    groupsRow->addWidget(m_groupsSpinBox);
    column->addLayout(groupsRow);

    QHBoxLayout *closeRow = row("horizontalLayout_5", 10, QMargins(24, 8, 24, 0));
    m_previewLabel = rowLabel(content, "previewLabel");
    QHBoxLayout *closeChoices = row("horizontalLayout_6", 10, QMargins(0, 10, 0, 10));
    m_close = radio(content, "rbtn_close", 90);
    m_noClose = radio(content, "rbtn_no_close", 60);
    closeChoices->addWidget(m_close);
    closeChoices->addWidget(m_noClose);
    closeRow->addWidget(m_previewLabel);
    closeRow->addLayout(closeChoices);
    column->addLayout(closeRow);

    QHBoxLayout *recordRow = row("horizontalLayout_9", 10, QMargins(24, 8, 24, 0));
    m_printNumberLabel = rowLabel(content, "printNumberLabel");
    QHBoxLayout *recordChoices = row("horizontalLayout_10", 10, QMargins(0, 10, 0, 10));
    m_noRecord = radio(content, "rbtn_noRecord", 90);
    m_record = radio(content, "rbtn_record", 60);
    recordChoices->addWidget(m_noRecord);
    recordChoices->addWidget(m_record);
    recordRow->addWidget(m_printNumberLabel);
    recordRow->addLayout(recordChoices);
    column->addLayout(recordRow);

    // Fixed 34-pixel gap between the choices and the button row.
    column->addItem(new QSpacerItem(20, 34, QSizePolicy::Minimum, QSizePolicy::Preferred));

    // The stretch pushes Confirm and Cancel to the right edge, 24 pixels from the right and
    // bottom.
    QHBoxLayout *buttons = row("horizontalLayout_2", 16, QMargins(0, 0, 24, 24));
    buttons->addStretch();
    m_confirm = new QPushButton(content);
    m_confirm->setObjectName(QStringLiteral("confirmPushButton"));
    m_confirm->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_confirm->setMinimumSize(88, 36);
    m_cancel = new QPushButton(content);
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));
    m_cancel->setMinimumSize(88, 36);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
}

// Runs once from the constructor and again on every language change, so each visible text must be
// set here.
void PrintManagementOption::retranslateUi()
{
    m_title->setTitleText(tr("Option"));
    m_labelCopies->setText(tr("Number of labels:"));
    m_labelGroup->setText(tr("Number of groups:"));
    m_previewLabel->setText(tr("Preview page:"));
    m_close->setText(tr("Print close"));
    m_noClose->setText(tr("Print not close"));
    m_printNumberLabel->setText(tr("Print quantity:"));
    m_noRecord->setText(tr("Not Record"));
    m_record->setText(tr("Record"));
    m_confirm->setText(tr("Confirm"));
    m_cancel->setText(tr("Cancel"));
}

void PrintManagementOption::changeEvent(QEvent *event)
{
    // The texts are re-applied before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}

// Call this before showing the window so that the boxes start at the current job's counts.
void PrintManagementOption::setCopiesAndGroups(int copies, int groups)
{
    m_copiesSpinBox->setValue(copies);
    m_groupsSpinBox->setValue(groups);
}

void PrintManagementOption::on_confirmPushButton_clicked()
{
    // Read again, so the other values stay as they are on disk.
    IOManager *io = IOManager::instance();
    OptionConfig options = io->readOptionConfig();
    // Stored as 1 or 0, matching the button ids and what the constructor reads back.
    options.printoperate = m_noClose->isChecked() ? 1 : 0;
    options.printnumrecord = m_record->isChecked() ? 1 : 0;
    io->writeOptionConfig(options.language, options.savepath, options.printoperate, options.printnumrecord,
                          options.printtablechecked, options.unitMeasurement);
    // The signal must be emitted before done(1): done() with WA_DeleteOnClose deletes the dialog,
    // and the spin boxes along with it.
    emit updateCopiesAndGroupsSignal(m_copiesSpinBox->value(), m_groupsSpinBox->value());
    done(1);
}

void PrintManagementOption::on_cancelPushButton_clicked()
{
    // Leaves the config and the counts unchanged.
    done(0);
}
