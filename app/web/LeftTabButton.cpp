/*
 * A clickable left-side tab that shows an icon and a text label on a background widget, and emits
 * clicked on every mouse release. The constructor nests two horizontal layouts: the outer one
 * holds the background, and the background's layout holds the icon, the name and a stretching
 * spacer. setStateIcons stores icon paths for four states as dynamic properties. showStateIcon
 * shows one of them through setIcon, which fits the picture to the size from setIconSize when both
 * of that size's sides are non-zero.
 */
#include "LeftTabButton.h"

#include "ElidedLabelText.h"
#include "StyledWidgetPainter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVariant>

namespace {

// setText elides the name to the button's width minus this room. For example, a 199-wide button
// leaves 159 for the name.
const int kTextRoom = 40;
// Property names in state order 0 to 3. showStateIcon indexes this array by its state.
const char *const stateIconProperties[] = {"normalIcon", "selectIcon", "downIcon", "disableIcon"};

} // namespace

LeftTabButton::LeftTabButton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LeftTabButton"));
    resize(199, 38);
    setCursor(Qt::PointingHandCursor);
    m_outer = new QHBoxLayout(this);
    m_outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_outer->setSpacing(6);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("backgroundWidget"));
    m_outer->addWidget(background);
    m_inner = new QHBoxLayout(background);
    m_inner->setObjectName(QStringLiteral("horizontalLayout"));
    m_inner->setContentsMargins(11, 11, 11, 11);
    m_icon = new QLabel(background);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_icon->setMinimumSize(24, 24);
    m_icon->setMaximumSize(24, 24);
    m_inner->addWidget(m_icon);
    m_name = new QLabel(background);
    m_name->setObjectName(QStringLiteral("nameText"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_name->setTextFormat(Qt::PlainText);
    m_inner->addWidget(m_name);
    m_inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setWindowTitle(tr("LeftTabButton"));
    m_name->setText(tr("Document"));
    m_outer->setContentsMargins(8, 0, 8, 0);
    m_inner->setSpacing(6);
}

void LeftTabButton::setIconSize(const QSize &size)
{
    m_iconSize = size;
    // The label's size is fixed at once, but a pixmap already shown is not rescaled until the next
    // setIcon.
    m_icon->setFixedSize(size);
}

void LeftTabButton::setIcon(const QString &path)
{
    const QPixmap picture(path);
    // A path that loads nothing leaves the current icon and label size unchanged.
    if (picture.isNull())
        return;
    // When both sides of the set size are non-zero, the picture is fitted inside it and keeps its
    // shape. For example, 48x32 into 24x24 gives 24x16 on a 24x24 label. Otherwise the label takes
    // the picture's own size.
    if (m_iconSize.width() != 0 && m_iconSize.height() != 0) {
        m_icon->setPixmap(picture.scaled(m_iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_icon->setFixedSize(m_iconSize);
        return;
    }
    m_icon->setPixmap(picture);
    m_icon->setFixedSize(picture.size());
}

void LeftTabButton::setText(const QString &text)
{
    // Elision uses the width at the time of the call, and a later resize does not elide the name
    // again. adjustSize then fits the label to the elided text.
    ElidedLabelText::apply(m_name, text, width() - kTextRoom);
    m_name->adjustSize();
}

void LeftTabButton::setNameStyleSheet(const QString &styleSheet)
{
    m_name->setStyleSheet(styleSheet);
}

void LeftTabButton::setLayoutMargins(int left, int top, int right, int bottom)
{
    m_outer->setContentsMargins(left, top, right, bottom);
}

void LeftTabButton::setStateIcons(const QString &normal, const QString &select, const QString &down,
                                  const QString &disable)
{
    const QString paths[] = {normal, select, down, disable};
    // An empty path keeps that state's earlier property, so one state can be changed alone.
    for (int state = 0; state < 4; ++state)
        if (!paths[state].isEmpty())
            setProperty(stateIconProperties[state], paths[state]);
}

void LeftTabButton::showStateIcon(int state)
{
    // Out-of-range states are ignored. A state never given a path reads as an empty path, which
    // setIcon fails to load and so changes nothing.
    if (state < 0 || state >= int(std::size(stateIconProperties)))
        return;
    setIcon(property(stateIconProperties[state]).toString());
}

void LeftTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    // clicked is emitted for a release of any mouse button, before the base class handles the
    // event.
    emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void LeftTabButton::paintEvent(QPaintEvent *)
{
    StyledWidgetPainter::paint(this);
}
