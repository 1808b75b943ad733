#pragma once

#include "PrinterPropertyInfo.h"
#include "ShadowDialog.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class VLineEdit;

// "Drive preferences" of a command printer: shows the device's stored print
// settings, stores them on OK and prints a test label with the values on
// screen. Application-modal; deletes itself when closed.
class PrinterPropertyDialog : public ShadowDialog
{
    Q_OBJECT

public:
    // A non-empty settings key (a connected Bluetooth printer's address in
    // decimal) edits that record instead of the USB device's; Test then sends
    // nothing, the USB layer not reaching that printer.
    PrinterPropertyDialog(QWidget *parent, const QString &printerName, const QString &settingsKey = QString());
    ~PrinterPropertyDialog() override;

    struct InstructionSetEntry
    {
        QString name;
        int instruct;
        int printerDpi;
    };

    // The controls as a record; the three fields fall back to their defaults.
    PrinterPropertyInfo recordFromControls() const;
    // The test label's bytes for a record (its paperGap, feedOffset and
    // cutterInterval as integers).
    static QByteArray testLabel(const PrinterPropertyInfo &info);
    // The first integer of a text as "%d" reads it.
    static bool scanInteger(const QString &text, int *value);

public slots:
    void on_densityComboBox_currentIndexChanged(int index);
    void on_mediumTypeComboBox_currentIndexChanged(int index);
    void on_speedComboBox_currentIndexChanged(int index);
    void on_paperTypeComboBox_currentIndexChanged(int index);
    void on_uintLineEdit_textChanged(const QString &text);
    void on_directionComboBox_currentIndexChanged(int index);
    void on_printModeComboBox_currentIndexChanged(int index);
    void on_feedOffsetLineEdit_textChanged(const QString &text);
    void on_cutterSettingComboBox_currentIndexChanged(int index);
    void on_intervalLineEdit_textChanged(const QString &text);
    void on_portComboBox_currentIndexChanged(int index);
    void on_instructionSetComboBox_currentIndexChanged(int index);
    void on_graphicOptionComboBox_currentIndexChanged(int index);
    void on_testPushButton_clicked();
    void on_okPushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_uintLineEdit_focusOut();
    void on_feedOffsetLineEdit_focusOut();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    QWidget *buildOptionsPage();
    QWidget *buildDrivePage();
    void retranslateUi();
    void fillLists();
    QString devicePath() const;
    void load();
    void applyVisibility();
    void addPortEntry();
    void fillInstructionSets();
    void leaveMillimetreField(QLineEdit *field);
    bool sendTestLabel(const QByteArray &bytes);

    QString m_printerName;
    QString m_settingsKey;
    QVector<InstructionSetEntry> m_instructionSets;

    QTabWidget *m_tabs = nullptr;
    QComboBox *m_density = nullptr;
    QComboBox *m_speed = nullptr;
    QComboBox *m_mediumType = nullptr;
    QComboBox *m_paperType = nullptr;
    VLineEdit *m_gap = nullptr;
    QComboBox *m_direction = nullptr;
    VLineEdit *m_feedOffset = nullptr;
    QComboBox *m_printMode = nullptr;
    QComboBox *m_cutter = nullptr;
    QLabel *m_cutterLabel = nullptr;
    QLineEdit *m_interval = nullptr;
    QComboBox *m_port = nullptr;
    QComboBox *m_instructionSet = nullptr;
    QComboBox *m_graphicOption = nullptr;
    QPushButton *m_test = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_tips = nullptr;
    QLabel *m_advanced = nullptr;
    QList<QLabel *> m_captions;
};
