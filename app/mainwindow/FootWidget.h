#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>

class FootArrowWidget;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

// The strip at the bottom of the main window: the printer box, the paper and
// the data source of the current label, and the corner handle that resizes
// the host window while it is not maximised.
class FootWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FootWidget(QWidget *parent = nullptr);

    void setPaperText(const QString &text);
    // The texts of a window with no label open.
    void showNoLabel();
    void setLocationText(const QString &text);
    QComboBox *printerBox() const { return m_comboBox; }
    FootArrowWidget *arrowWidget() const { return m_arrow; }
    QLabel *paperLabel() const { return m_paperLabel; }
    QLabel *sqlLabel() const { return m_sqlLabel; }

signals:
    void onDriverBoxChanged(const QString &name, int method);
    void geometryChangedSignal(QRect travel);

public slots:
    void addDriverBox(const QStringList &names);
    void addUsbBox(const QStringList &names);
    void setCurrentDiverBox(const QString &name, int method);
    void setArrowWidget(bool visible);
    void setSqlstate(const QString &path);
    void setPushSlots(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    QFrame *addLine(const char *name);
    void connectBox();
    void disconnectBox();

    QToolButton *m_printBtn = nullptr;
    QComboBox *m_comboBox = nullptr;
    QLabel *m_paperLabel = nullptr;
    QLabel *m_sqlLabel = nullptr;
    QLabel *m_locationLabel = nullptr;
    FootArrowWidget *m_arrow = nullptr;
};
