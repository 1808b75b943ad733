#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The face of one document tab: a picture, the document name (with " *" while
// it has unsaved changes) and a close button that reports the tab's position.
class TabButtonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TabButtonWidget(QWidget *parent = nullptr);

    // The tab's position, counted from 1 and renumbered by the host.
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setName(const QString &name);
    QString name() const { return m_name; }
    void setModified(bool modified);
    bool isModified() const { return m_modified; }
    // 0 a local label, 1 and 2 the tab-bar picture; others change nothing.
    void setIconType(int type);
    int iconType() const { return m_iconType; }

signals:
    void closeBtnClickedSignal(int index);

public slots:
    void closeBtnClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();

    QLabel *m_icon = nullptr;
    QLabel *m_nameLabel = nullptr;
    QToolButton *m_closeButton = nullptr;
    QString m_name;
    bool m_modified = false;
    int m_iconType = 0;
    int m_index = 0;
};
