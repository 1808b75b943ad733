#pragma once

#include <QList>
#include <QObject>
#include <QString>

class LoadingAnimation;
class PrintManagementForm;
class QDialog;
class TablePrint;

// The record side of the print dialog: the record page of the data source,
// the no-database page in its place when the file is missing, the copies
// field, and the record and copies lists they give in "Custom Print"; also the
// busy indicator shown while a record table takes long to load.
class PrintRecordPages : public QObject
{
    Q_OBJECT

public:
    // Acts on the dialog's form; the dialog is the parent, hosts the busy
    // indicator and filters the pages' events.
    PrintRecordPages(PrintManagementForm *form, QDialog *dialog);

    // Builds the record page for a data source, or refreshes the one there is.
    void addPage(const QString &id, int printStartIndex);
    void addNoDatabasePage();
    void removeNoDatabasePage();
    void showDatabaseCtrl(bool show);
    // The record table finished filling.
    void loadFinished();
    // Recomputes the lists from the copies field's choice in "Custom Print".
    void copiesFieldChanged(int index);
    // The record page's state for "Number" and for "Custom Print".
    void showNumberMode();
    void showRangeMode();
    // Asks the record page to clear itself for the closing dialog.
    void clearRecordPage(QWidget *dialog);

    // The current page when it is a record page, else the page at index 1.
    TablePrint *recordPage() const;

    void placeAnimation();
    void removeAnimation();
    void showAnimation(bool show);
    void deleteAnimation();

signals:
    void printAllowed(bool allowed);
    // The records to print, the copies of each and their total.
    void selectionChanged(const QList<int> &rows, const QList<int> &copies, int total);
    void clearFinished(QWidget *widget);

private:
    // Record list, copies list and total of a copies column over chosen rows.
    struct Selection
    {
        QList<int> rows;
        QList<int> copies;
        int total = 0;
    };
    void rangeChanged(const QList<int> &rowList, const QList<int> &copiesList);
    void applyPrintTableChecked();
    static bool columnCopies(const QString &entry, int *copies);
    static void addCapped(Selection &selection, int row, int copies);
    Selection columnSelection(int index, const QList<int> &rows) const;
    QWidget *pageNamed(const QString &part) const;

    PrintManagementForm *ui;
    QDialog *m_dialog;
    LoadingAnimation *m_loadingAnimation = nullptr;
    bool m_animationRemoved = false;
    QString m_dataKey;
};
