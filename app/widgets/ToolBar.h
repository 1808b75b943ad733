#pragma once

#include <QWidget>

class FileMenuButton;
class QAbstractButton;
class QButtonGroup;
class QToolButton;

// The strip of picture buttons across the top of the designer. It performs no
// operation itself: every click is reported as the button's object name, and
// the design scene switches buttons on and off by action id.
class ToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBar(QWidget *parent = nullptr);
    ~ToolBar() override;

    // Switches the buttons that belong to the action id; other ids change nothing.
    Q_INVOKABLE void setActionEnabled(int actionId, bool enabled);
    FileMenuButton *getFileMenuButton() const { return m_fileMenuButton; }

signals:
    void onToolButtonTriggeredSignal(QString name);

public slots:
    void onToolbarClicked(QAbstractButton *button);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void addPlatformRedoKeys();
    QToolButton *button(const char *name) const;

    FileMenuButton *m_fileMenuButton = nullptr;
    QButtonGroup *m_buttonGroup = nullptr;
};
