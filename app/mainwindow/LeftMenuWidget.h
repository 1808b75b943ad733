#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <vector>

class ListViewToolButton;
class QAction;
class QFrame;
class QVBoxLayout;

// The column of tool buttons at the left edge of the designer. Whatever the
// user chooses, a left part or a drop-down entry, the column reports one
// command code.
class LeftMenuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LeftMenuWidget(QWidget *parent = nullptr);
    ~LeftMenuWidget() override;

    Q_INVOKABLE void setEnable(int actionId, bool enabled);
    // The button of that object name, the hidden rich-text button included.
    ListViewToolButton *button(const QString &objectName) const;
    QList<ListViewToolButton *> listedButtons() const { return m_buttons; }
    QFrame *separatorLine() const { return m_line; }

signals:
    void onLeftMenuTriggeredsSignals(int code);

public slots:
    void onLeftMenuRightTriggeredSlots(QAction *entry);
    void setListViewToolBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct ButtonSpec;
    static const ButtonSpec buttonSpecs[];

    void setupUi();
    void buildButtons();
    void applyTexts(ListViewToolButton *button, const ButtonSpec &row);
    void setButtonEnabled(ListViewToolButton *button, bool enabled);

    QVBoxLayout *m_itemLayout = nullptr;
    QFrame *m_line = nullptr;
    // In building order; the rich-text button is owned here, having no parent.
    std::vector<ListViewToolButton *> m_all;
    std::unique_ptr<ListViewToolButton> m_richText;
    QList<ListViewToolButton *> m_buttons;
};
