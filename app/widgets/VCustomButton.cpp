/*
 * Shows a box behind a centred text and an optional picture, and changes the box's border by
 * replacing the background widget's style sheet. setState sets the resting look. Entering or
 * pressing turns the border blue, and leaving restores the look the state calls for. A press
 * followed by a release inside the widget emits clicked.
 */
#include "VCustomButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Bodies of a style rule, both white with a 1 px border; only the border colour differs.
const char *const GreyBody = "background: #FFFFFF;border: 1px solid #C8C8C8;";
const char *const BlueBody = "background: #FFFFFF;border: 1px solid #398DEE;";

} // namespace

VCustomButton::VCustomButton(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // The picture label stays hidden until setIcon shows it.
    m_icon->hide();
    applyBody(QLatin1String(GreyBody));
}

void VCustomButton::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VCustomButton"));
    resize(210, 38);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("backgroundWidget"));
    outer->addWidget(m_background);
    m_row = new QHBoxLayout(m_background);
    m_row->setObjectName(QStringLiteral("horizontalLayout"));
    m_row->setSpacing(3);
    m_row->setContentsMargins(0, 0, 0, 0);
    // This spacer and the one after the picture centre the text and picture in the row.
    m_row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_text = new QLabel(m_background);
    m_text->setObjectName(QStringLiteral("textLabel"));
    m_row->addWidget(m_text);
    m_icon = new QLabel(m_background);
    m_icon->setObjectName(QStringLiteral("iconLabel"));
    m_row->addWidget(m_icon);
    m_row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setWindowTitle(tr("Form"));
}

void VCustomButton::applyBody(const QString &body)
{
    // The ID selector keeps the rule on the background widget alone, so the labels inside it get
    // no border. An empty body leaves the rule empty.
    m_background->setStyleSheet(QStringLiteral("#backgroundWidget{") + body + QStringLiteral("}"));
}

void VCustomButton::setState(int state)
{
    m_state = state;
    // 0 gives grey, 1 to 3 give blue, and anything else (e.g. 4 or -1) gives no box of its own.
    if (state == 0)
        applyBody(QLatin1String(GreyBody));
    else if (state >= 1 && state <= 3)
        applyBody(QLatin1String(BlueBody));
    else
        applyBody(QString());
}

void VCustomButton::setIcon(const QString &path, const QSize &size)
{
    m_icon->show();
    QPixmap picture(path);
    // Only a 0 x 0 size keeps the picture's own size. Any other size stretches the picture to
    // exactly that size, ignoring aspect ratio.
    if (size.width() != 0 || size.height() != 0) {
        m_icon->setPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_icon->setFixedSize(size);
    } else {
        m_icon->setPixmap(picture);
        m_icon->setFixedSize(picture.size());
    }
}

void VCustomButton::setText(const QString &text)
{
    m_text->setText(text);
    // Resizes the label to fit the new text.
    m_text->adjustSize();
}

QString VCustomButton::text() const
{
    return m_text->text();
}

void VCustomButton::setSpacing(int spacing)
{
    m_row->setSpacing(spacing);
}

void VCustomButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    applyBody(QLatin1String(BlueBody));
    update();
    QWidget::mousePressEvent(event);
}

void VCustomButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Emits only for a press that began here and a release inside the widget, so dragging off
    // before release cancels the click. The blue border stays until the mouse leaves.
    if (m_pressed && rect().contains(event->pos()))
        emit clicked();
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void VCustomButton::enterEvent(QEvent *event)
{
    applyBody(QLatin1String(BlueBody));
    QWidget::enterEvent(event);
}

void VCustomButton::leaveEvent(QEvent *event)
{
    // Only state 3 stays blue. Every other state returns to grey, even one that setState drew with
    // no box (e.g. 5).
    applyBody(QLatin1String(m_state == 3 ? BlueBody : GreyBody));
    QWidget::leaveEvent(event);
}
