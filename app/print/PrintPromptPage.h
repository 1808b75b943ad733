#pragma once

#include <QObject>
#include <QString>

class PrintManagementForm;
class QDialog;

// The prompt page of the print dialog: one row per value the label asks for
// at print time. A typed value goes at once into the preview label's items,
// and into every item that shares its field name; the engine prints from them.
class PrintPromptPage : public QObject
{
    Q_OBJECT

public:
    // Acts on the dialog's form; the dialog is the parent and filters the
    // page's events.
    PrintPromptPage(PrintManagementForm *form, QDialog *dialog);

    // Adds the page with that many rows, or removes it when show is false.
    void addPage(int variables, bool show);
    // Fills the page from the prompt segments of the preview paper's items.
    void fillRows();
    void writeValue(QObject *item, const QString &value, int dataSourceType, int fieldIndex);
    // A reordering of the rows, passed on unless the document is one whose
    // prompts may not be reordered.
    void indexChanged();

signals:
    void variableIndexChanged();

private:
    PrintManagementForm *ui;
    QDialog *m_dialog;
};
