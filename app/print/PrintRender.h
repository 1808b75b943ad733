#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

// The print engine as the main window reaches it: whether a job runs, the
// label a print dialog is prepared for, and the end of a job. The job itself
// comes with the print pipeline.
class PrintRender : public QObject
{
    Q_OBJECT

public:
    static PrintRender *getInstance();

    // The context's "printing" value.
    bool isPrinting() const;
    void stopPrinting();
    // Forgets what was kept for the scene's prints.
    void findPrintParam(QObject *scene);

    // A print of a designer label at its current record.
    void initData(int record, const QString &id, const QString &xml, double dpi, double fontDpi,
                  const QVariant &param);
    // A print of a cloud document without a tab; the preview scene gets its paper.
    void fastPrintInitData(const QString &id, const QString &xml, const QVariant &param);
    void setOutputFilePath(const QString &name) { m_outputName = name; }

    QString documentId() const { return m_documentId; }
    QString documentText() const { return m_documentText; }
    QString outputName() const { return m_outputName; }
    int currentRecord() const { return m_record; }

signals:
    void refreshLabelManagerSignal();
    // A job ended; its label count.
    void memoryRecord(int count);
    void printOverSignal();

public slots:
    void loadDatabaseFinishedSlot(const QString &id, const QString &filename);

private:
    PrintRender() = default;

    QString m_documentId;
    QString m_documentText;
    QString m_outputName;
    int m_record = 0;
    QMap<QObject *, QVariant> m_params;
};
