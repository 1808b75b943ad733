/*
 * Builds a clickable row: an icon label and a name label sit in an inner horizontal layout, with
 * an expanding spacer that keeps them at the left, inside an outer layout with a 15-pixel left
 * margin. setText elides the name against the widget's current width. Any mouse release emits
 * clicked.
 */
#include "LeftTabItem.h"

#include "ElidedLabelText.h"
#include "StyledWidgetPainter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {

const int kTextRoom = 40;

} // namespace

LeftTabItem::LeftTabItem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LeftTabItem"));
    // LeftTabHeader uses this 199 by 26 size as the row's size hint, and setText elides against
    // this width.
    resize(199, 26);
    setCursor(Qt::PointingHandCursor);
    m_outer = new QHBoxLayout(this);
    m_outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_outer->setSpacing(6);
    m_outer->setContentsMargins(15, 0, 0, 0);
    m_inner = new QHBoxLayout;
    m_inner->setObjectName(QStringLiteral("horizontalLayout"));
    m_inner->setSpacing(9);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_icon->setMinimumSize(24, 24);
    m_inner->addWidget(m_icon);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("nameText"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_name->setMinimumHeight(20);
    // Plain text keeps markup in a name from being interpreted.
    m_name->setTextFormat(Qt::PlainText);
    m_inner->addWidget(m_name);
    m_inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_outer->addLayout(m_inner);
    setWindowTitle(tr("LeftTabItem"));
    m_name->setText(tr("Document"));
}

void LeftTabItem::setIcon(const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    m_icon->setPixmap(picture);
    m_icon->setFixedSize(picture.size());
}

void LeftTabItem::setText(const QString &text)
{
    QFont font = m_name->font();
    font.setPixelSize(14);
    m_name->setFont(font);
    // The text is elided to the width minus 40; at the constructor's width that leaves 199 - 40 =
    // 159 pixels.
    ElidedLabelText::apply(m_name, text, width() - kTextRoom);
}

void LeftTabItem::setNameStyleSheet(const QString &styleSheet)
{
    m_name->setStyleSheet(styleSheet);
}

void LeftTabItem::setRowMargins(int left, int top, int right, int bottom)
{
    m_outer->setContentsMargins(left, top, right, bottom);
    // Each call adds one more expanding spacer after those already in the inner layout.
    m_inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void LeftTabItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted on every release, wherever the press began.
    emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void LeftTabItem::paintEvent(QPaintEvent *)
{
    StyledWidgetPainter::paint(this);
}
