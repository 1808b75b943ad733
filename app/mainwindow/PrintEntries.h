#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class FootWidget;
class GraphicsScene;
class MainWidget;
class PrintDialogWiring;

// Where printing starts in the main window: the print of the current label,
// the fast print of a document the home page names, the print dialog made and
// filled for either, its close, and the remembered serials a finished print
// of a tab's own label advances.
class PrintEntries : public QObject
{
    Q_OBJECT

public:
    PrintEntries(MainWidget *window, FootWidget *footBar);

    bool isPrintDialogVisible() const;
    // Before the program ends: a running print is stopped when the user says
    // so; false when the user cancels the exit.
    bool mayStopPrinting();
    void printCurrentLabel();
    void fastPrint(const QString &idOrName, const QString &xmlData, const QVariant &param);
    void openPrintPreviewPage(int n);
    void showPrintPreview(int authority, const QString &idOrName, const QString &xmlData,
                          const QVariant &varParam);
    void printDialogClosed(QObject *dialog);
    static void releaseFastPrintData();
    void printRecord(int count);

private:
    MainWidget *m_window;
    PrintDialogWiring *m_wiring;
    // The tab whose label the open print dialog prints; null for a fast print.
    QPointer<GraphicsScene> m_printedScene;
};
