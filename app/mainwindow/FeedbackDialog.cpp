/*
 * Builds a frameless, application-modal dialog that deletes itself when closed and shows two rows,
 * e-mail and phone. Each row is a selectable plain-text label beside a copy button. setupUi lays
 * out the rows through addRow and fills in all texts through retranslateUi, which runs again on
 * every language change. The copy buttons reach their slots by name through connectSlotsByName, so
 * the button object names must match the slot names.
 */
#include "FeedbackDialog.h"

#include "TitleWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

FeedbackDialog::FeedbackDialog(QWidget *parent) : ShadowDialog(parent)
{
    // setupUi has to come first, because findChild and connectSlotsByName only see children that
    // already exist.
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget"));
    title->setTitleText(tr("Feedback"));
    connectTitleBar(title);
    QMetaObject::connectSlotsByName(this);
    // This size replaces the 480x155 set in setupUi, so the dialog opens at 412x220.
    resize(412, 220);
}

// The content's layout must be a QGridLayout. Row 0 stores its caption in m_emailLabel and any
// other row stores it in m_phoneLabel. The returned label holds the value.
QLabel *FeedbackDialog::addRow(QWidget *content, int row, const char *labelName, const char *addressName,
                               const char *buttonName, const QSize &iconSize)
{
    auto *grid = static_cast<QGridLayout *>(content->layout());
    auto *label = new QLabel(content);
    label->setObjectName(labelName);
    label->setMaximumWidth(80);
    grid->addWidget(label, row, 0);
    auto *address = new QLabel(content);
    address->setObjectName(addressName);
    address->setCursor(Qt::IBeamCursor);
    // Plain text with mouse selection lets the value be copied by hand as well, and it is never
    // read as rich text.
    address->setTextFormat(Qt::PlainText);
    address->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    grid->addWidget(address, row, 1);
    auto *copy = new QToolButton(content);
    copy->setObjectName(buttonName);
    copy->setMaximumSize(32, 32);
    copy->setIcon(QIcon(":/pcicon/other/feedbackCopy.png"));
    copy->setIconSize(iconSize);
    grid->addWidget(copy, row, 2);
    (row == 0 ? m_emailLabel : m_phoneLabel) = label;
    return address;
}

void FeedbackDialog::setupUi()
{
    setObjectName("FeedbackDialog");
    resize(480, 155);
    Frame frame = buildFrame(QStringLiteral("verticalLayout_3"), QStringLiteral("verticalLayout_6"));
    frame.titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    frame.titleWidget->setMinimumSize(0, 48);
    frame.titleWidget->setFixedHeight(48);
    auto *content = new QWidget(frame.backGroundWidget);
    content->setObjectName("contentWidget");
    frame.backgroundLayout->addWidget(content);
    auto *grid = new QGridLayout(content);
    grid->setObjectName("gridLayout");
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(24, 24, 24, 24);
    // The two copy buttons differ only in icon size: 24x24 for e-mail and 24x16 for phone.
    m_emailAddr = addRow(content, 0, "emailLabel", "emailAddr", "copyEmailButton", QSize(24, 24));
    m_phoneAddr = addRow(content, 1, "phoneLabel", "phoneAddr", "copyPhoneButton", QSize(24, 16));
    // retranslateUi uses all four label pointers, so it can only run after both rows exist.
    retranslateUi();
}

void FeedbackDialog::retranslateUi()
{
    setWindowTitle(tr("Dialog"));
    m_emailLabel->setText(tr("Email:"));
    m_phoneLabel->setText(tr("Phone:"));
    // The maker's sales contact; translators may give each market its own.
    m_emailAddr->setText(tr("sales@tessra.example"));
    m_phoneAddr->setText(tr("+1 555 0100"));
    // The title lookup is checked here, unlike in the constructor.
    if (auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget")))
        title->setTitleText(tr("Feedback"));
}

void FeedbackDialog::copyText(const QString &text)
{
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto *data = new QMimeData;
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

void FeedbackDialog::on_copyEmailButton_clicked()
{
    copyText(m_emailAddr->text());
}

void FeedbackDialog::on_copyPhoneButton_clicked()
{
    copyText(m_phoneAddr->text());
}

void FeedbackDialog::changeEvent(QEvent *event)
{
    // The event always goes on to ShadowDialog, after the texts have been refreshed.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}
