/*
 * Lays out an icon label and a text label in a row, both styled through object-name selectors in
 * one style sheet set on the whole widget. Entering the widget swaps in the hover sheet and
 * leaving it swaps in the normal one. Any mouse release emits clicked.
 */
#include "ButtonWidget.h"

#include <QHBoxLayout>
#include <QLabel>

ButtonWidget::ButtonWidget(QWidget *parent)
    : QWidget(parent),
      m_normalStyle(QStringLiteral(
          "#iconLabel{border-image: url(:/pcicon/titleicon/question.png);}"
          "#textLabel{font-size: 14px; font-weight: 400; color: #424C55; line-height: 20px;}")),
      m_hoverStyle(
          QStringLiteral("#iconLabel{border-image: url(:/pcicon/titleicon/question_hover.png);}"
                         "#textLabel{font-size: 14px;font-weight: 400; color: #00599C; line-height: 20px;}"))
{
    setupUi();
    // Only here is a sheet applied directly; after construction, setStyleSheets merely stores its
    // arguments.
    setStyleSheet(m_normalStyle);
}

void ButtonWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ButtonWidget"));
    resize(113, 26);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_3"));
    layout->setSpacing(4);
    // Keeps the layout's default left margin and removes the top, right and bottom margins.
    layout->setContentsMargins(layout->contentsMargins().left(), 0, 0, 0);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("iconLabel"));
    m_icon->setFixedSize(24, 24);
    layout->addWidget(m_icon);
    auto *textLayout = new QHBoxLayout();
    textLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    const QMargins defaults = textLayout->contentsMargins();
    // The 3-pixel bottom margin lifts the text slightly against the 24-pixel icon.
    textLayout->setContentsMargins(defaults.left(), defaults.top(), 0, 3);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("textLabel"));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLayout->addWidget(m_text);
    layout->addLayout(textLayout);
    setWindowTitle(tr("Form"));
}

void ButtonWidget::setText(const QString &text)
{
    m_text->setText(text);
}

QString ButtonWidget::text() const
{
    return m_text->text();
}

void ButtonWidget::setStyleSheets(const QString &normal, const QString &hover)
{
    m_normalStyle = normal;
    m_hoverStyle = hover;
}

void ButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted before the base handler runs, for any button and wherever the pointer is released,
    // because Qt sends the release to the widget that got the press.
    emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void ButtonWidget::enterEvent(QEvent *event)
{
    setStyleSheet(m_hoverStyle);
    QWidget::enterEvent(event);
}

void ButtonWidget::leaveEvent(QEvent *event)
{
    setStyleSheet(m_normalStyle);
    QWidget::leaveEvent(event);
}
