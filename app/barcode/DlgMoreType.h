#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

// The "More" dialog of the tool menu: every one-dimensional symbology by its
// display name; "Confirm" hands the chosen symbology's id back.
class DlgMoreType : public QDialog
{
    Q_OBJECT

public:
    explicit DlgMoreType(QWidget *parent = nullptr);

    int chosenId() const { return m_chosenId; }
    QListWidget *typeList() const { return m_typeList; }
    QPushButton *confirmButton() const { return m_confirmButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

signals:
    void currentCode(int id);
    void setCurCode(const QString &first, const QString &second);

public slots:
    void setPictureItems(const QString &name);
    void closeDlg();

private:
    void fillTypeList();

    QListWidget *m_categoryList = nullptr;
    QListWidget *m_typeList = nullptr;
    QString m_chosenTypeName;
    int m_chosenId = 0;
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
