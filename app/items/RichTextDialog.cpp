/*
 * Hosts a RichTextView page, loads the starting HTML into it, and reads the edited HTML back only
 * through the page's getRichTextSignal answer. Confirm and a close both ask the page for its HTML
 * and record in m_pendingRequest what the answer is for. getRichTextSlot then emits
 * richTextChanged or decides the close. A close is first ignored, and goes through only once
 * m_closeAllowed has been set after the answer. edit ties the dialog's lifetime to that answer and
 * to the owner.
 */
#include "RichTextDialog.h"

#include "MessageWidget.h"
#include "RichTextView.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The answers of the message box's yes, no and cancel kind.
enum SaveAnswer
{
    Closed = 0,
    Yes = 1,
    No = 2,
    Cancel = 3
};
constexpr int kYesNoCancelPrompt = 8;

} // namespace

// setupUi must run first: createEditorView inserts the view into m_editorLayout, which setupUi
// creates.
RichTextDialog::RichTextDialog(const QString &html, QWidget *parent) : QDialog(parent), m_originalHtml(html)
{
    setupUi();
    createEditorView();
}

// The dialog has no parent. It deletes itself after its first richTextChanged, or when owner is
// destroyed. A dialog that was not accepted is deleted as soon as exec returns, while an accepted
// one waits for the page's answer.
void RichTextDialog::edit(const QString &html, QObject *owner, std::function<void(const QString &)> apply)
{
    auto *dialog = new RichTextDialog(html);
    connect(dialog, &RichTextDialog::richTextChanged, owner, [apply](const QString &text) { apply(text); });
    connect(dialog, &RichTextDialog::richTextChanged, dialog, &QObject::deleteLater);
    connect(owner, &QObject::destroyed, dialog, &QObject::deleteLater);
    if (dialog->exec() != QDialog::Accepted)
        dialog->deleteLater();
}

void RichTextDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RichTextDialog"));
    resize(1140, 634);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    // For now this holds only the button box; the view is inserted above it at index 0.
    m_editorLayout = new QVBoxLayout;
    m_editorLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_editorLayout->addWidget(m_buttonBox);
    outer->addLayout(m_editorLayout);
    retranslateUi();
    // Accepting hides the dialog first; the request for the HTML follows.
    connect(m_buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(m_buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    // This links the box's accepted signal to on_buttonBox_accepted by name, so it depends on the
    // object name "buttonBox" set above.
    QMetaObject::connectSlotsByName(this);
}

void RichTextDialog::retranslateUi()
{
    setWindowTitle(tr("Rich Text Editor"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Confirm"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

void RichTextDialog::createEditorView()
{
    // A second call keeps the existing view instead of creating another.
    if (m_view)
        return;
    m_view = new RichTextView(QString::fromLatin1(kEditorUrl), this);
    m_view->setObjectName(QStringLiteral("richTextView"));
    m_editorLayout->insertWidget(0, m_view);
    m_view->setRatio(1.0);
    // The same HTML is the baseline that closeAfterAnswer compares against.
    m_view->setHtml(m_originalHtml);
    connect(m_view, SIGNAL(getRichTextSignal(QString)), this, SLOT(getRichTextSlot(QString)));
}

void RichTextDialog::on_buttonBox_accepted()
{
    if (!m_view)
        return;
    // The request kind is set only after getHtml, so this relies on the page answering later
    // rather than from within getHtml.
    m_view->getHtml();
    m_pendingRequest = ApplyRequest;
}

void RichTextDialog::closeEvent(QCloseEvent *event)
{
    // A close already decided on goes through without asking the page again.
    if (m_closeAllowed) {
        QDialog::closeEvent(event);
        return;
    }
    // The event is always ignored here; the real close comes from closeAfterAnswer.
    if (m_view) {
        m_view->getHtml();
        m_pendingRequest = CloseRequest;
    }
    event->ignore();
}

void RichTextDialog::getRichTextSlot(const QString &html)
{
    if (m_pendingRequest == ApplyRequest) {
        // The applied HTML becomes the new baseline, so a later close without further edits does
        // not ask.
        m_originalHtml = html;
        emit richTextChanged(html);
    } else if (m_pendingRequest == CloseRequest) {
        closeAfterAnswer(html);
    }
}

void RichTextDialog::closeAfterAnswer(const QString &html)
{
    if (html == m_originalHtml) {
        // Nothing was changed: nothing to ask.
        m_closeAllowed = true;
        // Re-enters closeEvent, which now passes because m_closeAllowed is set.
        close();
        return;
    }
    // A modal prompt whose result is compared with the SaveAnswer values.
    const int answer = MessageWidget::instance()->showMessage(
        tr("The document has been modified. Do you want to save the changes?"), kYesNoCancelPrompt);
    switch (answer) {
    case Yes:
        m_originalHtml = html;
        emit richTextChanged(html);
        m_closeAllowed = true;
        close();
        break;
    case No:
        m_closeAllowed = true;
        close();
        break;
    // The dialog stays open; the next close asks the page again.
    case Cancel:
        m_closeAllowed = false;
        break;
    // Any other result, including Closed, also leaves the dialog open.
    default:
        break;
    }
}
