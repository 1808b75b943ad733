#pragma once

#include <QSize>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class VLineEdit;

// A one-line search box for file names: a search icon, the field and a clear
// button shown only while the field holds text. Return reports the key as
// typed; the clear button reports an empty key.
class SearchWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxKeyLength = 20;

    explicit SearchWidget(QWidget *parent = nullptr);

    void clearText();
    QString text() const;
    void setFocusFrameEnabled(bool enabled);
    void setCloseIcon(const QString &path, const QSize &size);
    void setCloseIconSize(const QSize &size);
    void setSearchIcon(const QString &path, const QSize &size);
    void setSearchIconSize(const QSize &size);
    void setPlaceholderText(const QString &text);
    void setSearchMargins(int left, int top, int right, int bottom);

    VLineEdit *lineEdit() const { return m_lineEdit; }
    QPushButton *clearButton() const { return m_clearButton; }
    QWidget *backgroundWidget() const { return m_background; }

    static const char *focusInStyle();
    static const char *focusFrameStyle();
    static const char *noFocusStyle();

signals:
    void searchKeySignal(const QString &searchKey);

public slots:
    void pushButtonClickedSlot();
    void on_lineEdit_returnPressed();
    void on_lineEdit_textChanged(const QString &text);
    void lineEditFocusInSlot();
    void lineEditFocusOutSlot();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();

    bool m_focusFrame = false;
    QWidget *m_background = nullptr;
    QHBoxLayout *m_innerLayout = nullptr;
    QLabel *m_searchIcon = nullptr;
    VLineEdit *m_lineEdit = nullptr;
    QPushButton *m_clearButton = nullptr;
};
