#pragma once

#include <QDialog>
#include <QString>

class QGraphicsView;
class QLabel;
class QVBoxLayout;

// The print dialog as far as the main window opens and closes it: the
// preview and the output name. Closing asks the owner through onCloseSignal,
// which decides whether the dialog may go.
class PrintManagement : public QDialog
{
    Q_OBJECT

public:
    explicit PrintManagement(QWidget *parent = nullptr);

    void addPreviewView(QGraphicsView *view);
    void setOutputFilePath(const QString &name, const QString &text);
    QString outputName() const { return m_outputName; }

signals:
    void onCloseSignal(QWidget *dialog);
    void variableIndexChanged();

public slots:
    // After a job: usable again.
    void restoreAfterPrint();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_fileLabel = nullptr;
    QString m_outputName;
};
