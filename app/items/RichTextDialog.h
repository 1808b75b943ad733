#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QDialogButtonBox;
class QVBoxLayout;
class RichTextView;

// Edits the HTML of a rich text item in the editor page. The page gets the
// HTML when the dialog opens and is asked for the edited one on Confirm and on
// a close; richTextChanged announces what is to be kept. A close with changes
// asks whether to keep them; a close without changes just closes.
class RichTextDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *kEditorUrl = "qrc:/xeditor/index.html";

    explicit RichTextDialog(const QString &html, QWidget *parent = nullptr);

    // Runs the editor modally on html. Confirm hides the dialog before the
    // page sends the HTML, so the dialog stays until that answer has gone to
    // apply (owner's context), or until owner goes.
    static void edit(const QString &html, QObject *owner, std::function<void(const QString &)> apply);

    RichTextView *editorView() const { return m_view; }
    QString originalHtml() const { return m_originalHtml; }

signals:
    void richTextChanged(const QString &html);

public slots:
    void on_buttonBox_accepted();
    void getRichTextSlot(const QString &html);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What the page's next answer is for.
    enum Request
    {
        NoRequest = 0,
        CloseRequest = 1,
        ApplyRequest = 2
    };

    void setupUi();
    void retranslateUi();
    void createEditorView();
    void closeAfterAnswer(const QString &html);

    QString m_originalHtml;
    RichTextView *m_view = nullptr;
    int m_pendingRequest = NoRequest;
    bool m_closeAllowed = false;
    QVBoxLayout *m_editorLayout = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
