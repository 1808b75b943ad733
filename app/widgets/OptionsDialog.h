#pragma once

#include "ShadowDialog.h"

#include <QMap>

class QComboBox;
class QLabel;
class QPushButton;

// Lets the user change the interface language, whether the print dialog closes
// after printing, whether print quantities are recorded and the unit of
// measurement. Confirm with a change emits the four values under their option
// keys; a new language also goes to the user option service.
class OptionsDialog : public ShadowDialog
{
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget *parent = nullptr);

    void setLanguage(int code);
    void setPrintOperate(int index);
    void setPrintNumRecord(int index);
    void setUnitMeasurement(int index);

    // Between a language code and its entry in the language list.
    static int languageEntry(int code);
    static int languageCode(int entry);

signals:
    void onSaveBtnSignal(QMap<QString, int> options);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_saveBtn_clicked();
    void on_cancelBtn_clicked();

private:
    void setupUi();
    void retranslateUi();

    enum Row
    {
        LanguageRow,
        PrintRow,
        QuantityRow,
        UnitRow,
        RowCount
    };
    QLabel *m_labels[RowCount] = {};
    QComboBox *m_lists[RowCount] = {};
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    int m_language = 1;
    int m_printOperate = 0;
    int m_printNumRecord = 0;
    int m_unitMeasurement = 0;
};
