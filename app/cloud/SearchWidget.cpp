/*
 * Builds and runs the file-name search box. setupUi lays out a background frame holding the icon,
 * the field and the clear button, and the constructor wires the field's focus signals and the
 * button to slots. Return and the clear button emit the search key, while typing only toggles the
 * clear button. The frame's border follows focus only when the focus frame is enabled, and showing
 * the widget moves the cursor into the field.
 */
#include "SearchWidget.h"

#include "VLineEdit.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const char kSearchIcon[] = ":/pcicon/saveopenclouddocument/search.png";
const char kCloseIcon[] = ":/pcicon/saveopenclouddocument/close.png";

} // namespace

const char *SearchWidget::focusInStyle()
{
    return "QWidget #backgroundWidget {background: #FFFFFF;border-radius: 3px;border: 1px solid #0043FF; }";
}

const char *SearchWidget::focusFrameStyle()
{
    return "QWidget #backgroundWidget {background: #FFFFFF; border-radius: 3px;border: 1px solid #0043FF; }";
}

const char *SearchWidget::noFocusStyle()
{
    return "QWidget #backgroundWidget {background: #FFFFFF;border-radius: 3px;border: 1px solid #E7E7E7; }";
}

SearchWidget::SearchWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    m_searchIcon->setPixmap(QPixmap(QLatin1String(kSearchIcon)));
    m_clearButton->setIcon(QIcon(QLatin1String(kCloseIcon)));
    m_clearButton->setIconSize(QSize(18, 18));
    m_clearButton->hide();
    connect(m_clearButton, &QPushButton::clicked, this, &SearchWidget::pushButtonClickedSlot);
    connect(m_lineEdit, &VLineEdit::focusIn, this, &SearchWidget::lineEditFocusInSlot);
    connect(m_lineEdit, &VLineEdit::focusOut, this, &SearchWidget::lineEditFocusOutSlot);
    // Binds on_lineEdit_returnPressed and on_lineEdit_textChanged through the object name
    // "lineEdit" set in setupUi; renaming that field silently leaves both slots unconnected.
    QMetaObject::connectSlotsByName(this);
}

void SearchWidget::setupUi()
{
    setObjectName(QStringLiteral("SearchWidget"));
    resize(400, 23);
    setStyleSheet(QString());
    setWindowTitle(tr("SearchWidget"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    // Every one of the three style strings selects "#backgroundWidget", so the border styles reach
    // only this frame and not the field or buttons inside it.
    m_background->setObjectName(QStringLiteral("backgroundWidget"));
    outer->addWidget(m_background);
    m_innerLayout = new QHBoxLayout(m_background);
    m_innerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_innerLayout->setSpacing(0);
    m_innerLayout->setContentsMargins(16, 0, 10, 0);
    m_searchIcon = new QLabel(m_background);
    m_searchIcon->setObjectName(QStringLiteral("label"));
    m_innerLayout->addWidget(m_searchIcon);
    m_lineEdit = new VLineEdit(m_background);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_lineEdit->setFocusPolicy(Qt::ClickFocus);
    // Caps the key at MaxKeyLength, 20 characters; the line edit refuses typing or pasting beyond
    // that.
    m_lineEdit->setMaxLength(MaxKeyLength);
    m_lineEdit->setInputMask(QString());
    m_lineEdit->setPlaceholderText(tr("Search file name"));
    m_innerLayout->addWidget(m_lineEdit);
    m_clearButton = new QPushButton(m_background);
    m_clearButton->setObjectName(QStringLiteral("pushButton"));
    // With no focus, clicking the clear button leaves focus in the field, so no focus-out restyle
    // happens before the text is cleared.
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_innerLayout->addWidget(m_clearButton);
}

void SearchWidget::clearText()
{
    m_lineEdit->setText(QString());
}

QString SearchWidget::text() const
{
    return m_lineEdit->text();
}

void SearchWidget::setFocusFrameEnabled(bool enabled)
{
    m_focusFrame = enabled;
    // The style is applied at once from the field's current focus, whatever the flag is; later
    // focus changes restyle the frame only while the flag is on.
    m_background->setStyleSheet(QLatin1String(m_lineEdit->hasFocus() ? focusFrameStyle() : noFocusStyle()));
}

void SearchWidget::setCloseIcon(const QString &path, const QSize &size)
{
    m_clearButton->setIcon(QIcon(path));
    m_clearButton->setIconSize(size);
}

void SearchWidget::setCloseIconSize(const QSize &size)
{
    // The close icon is stretched to exactly the requested size, unlike the search icon below,
    // which keeps its proportions.
    const QPixmap scaled =
        QPixmap(QLatin1String(kCloseIcon)).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_clearButton->setIcon(QIcon(scaled));
    m_clearButton->setIconSize(size);
}

void SearchWidget::setSearchIcon(const QString &path, const QSize &size)
{
    m_searchIcon->setPixmap(QPixmap(path));
    m_searchIcon->setFixedSize(size);
}

void SearchWidget::setSearchIconSize(const QSize &size)
{
    // KeepAspectRatio can leave the pixmap smaller than the label in one direction: a square icon
    // scaled to 24x16 becomes 16x16 inside a 24x16 label.
    m_searchIcon->setPixmap(
        QPixmap(QLatin1String(kSearchIcon)).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_searchIcon->setFixedSize(size);
}

void SearchWidget::setPlaceholderText(const QString &text)
{
    m_lineEdit->setPlaceholderText(text);
}

void SearchWidget::setSearchMargins(int left, int top, int right, int bottom)
{
    m_innerLayout->setContentsMargins(left, top, right, bottom);
}

void SearchWidget::pushButtonClickedSlot()
{
    // Setting empty text also fires textChanged, which hides the clear button, before the empty
    // key is reported.
    m_lineEdit->setText(QString());
    emit searchKeySignal(QString());
}

void SearchWidget::on_lineEdit_returnPressed()
{
    emit searchKeySignal(m_lineEdit->text());
}

void SearchWidget::on_lineEdit_textChanged(const QString &text)
{
    m_clearButton->setVisible(!text.isEmpty());
}

void SearchWidget::lineEditFocusInSlot()
{
    // Existing text is selected on focus so that typing replaces it; text made only of spaces is
    // left unselected.
    if (isEnabled() && !m_lineEdit->text().trimmed().isEmpty())
        m_lineEdit->selectAll();
    if (m_focusFrame)
        m_background->setStyleSheet(QLatin1String(focusInStyle()));
}

void SearchWidget::lineEditFocusOutSlot()
{
    if (m_focusFrame)
        m_background->setStyleSheet(QLatin1String(noFocusStyle()));
}

void SearchWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}

void SearchWidget::showEvent(QShowEvent *event)
{
    // The field accepts focus only by click, so showing the widget gives it focus explicitly; a
    // disabled widget is left alone.
    if (isEnabled() && !m_lineEdit->hasFocus())
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}
