#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The help page shown when no printer was found or the connection failed: a
// picture, a heading, the usual causes with their remedies and "Re-search".
class BluetoothCauseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BluetoothCauseWidget(QWidget *parent = nullptr);

    void setTipIcon(const QString &url);
    void setTipText(const QString &text);

signals:
    void researchSignal();

public slots:
    void on_researchBtn_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct CauseRow
    {
        QLabel *icon = nullptr;
        QLabel *mainLine = nullptr;
        QLabel *detailLine = nullptr;
    };

    void setupUi();
    void retranslateUi();
    QLabel *centredLabel(const char *name, QWidget *parent);

    QLabel *m_tipIcon = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_subheading = nullptr;
    QLabel *m_feedback = nullptr;
    QPushButton *m_research = nullptr;
    CauseRow m_rows[3];
};
