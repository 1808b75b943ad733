/*
 * Builds a title bar with a name label, a spacer and a close button inside a stylable background
 * widget, and turns a left-button drag on the bar into window movement. On Wayland the drag is
 * handed to the compositor with startSystemMove. Elsewhere, or when that request fails, each mouse
 * move emits titleMoveSignal with the window's new top-left corner for the host to apply. The
 * close button's click reaches on_titleCloseBtn_clicked through connectSlotsByName and goes out as
 * onCloseBtnClickedSignal.
 */
#include "TitleWidget.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Wayland lets no client place its own windows: the compositor moves them.
bool windowSystemMovesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

TitleWidget::TitleWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

TitleWidget::~TitleWidget() = default;

void TitleWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TitleWidget"));
    resize(898, 48);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("titleBackgroundWidget"));
    m_background->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout->addWidget(m_background);

    auto *backgroundLayout = new QHBoxLayout(m_background);
    backgroundLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    backgroundLayout->setSpacing(0);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget(m_background);
    content->setObjectName(QStringLiteral("titlecontentWidget"));
    backgroundLayout->addWidget(content);

    m_contentLayout = new QHBoxLayout(content);
    m_contentLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The margins are 24 left and right and 13 top and bottom; setTitleContentsMargins replaces
    // them.
    m_contentLayout->setContentsMargins(24, 13, 24, 13);

    m_titleName = new QLabel(content);
    m_titleName->setObjectName(QStringLiteral("titleName"));
    m_titleName->setMinimumSize(0, 22);
    m_contentLayout->addWidget(m_titleName);

    m_contentLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_closeButton = new QToolButton(content);
    m_closeButton->setObjectName(QStringLiteral("titleCloseBtn"));
    m_closeButton->setFixedSize(24, 24);
    QIcon icon;
    icon.addFile(QStringLiteral(":/pcicon/titleicon/titleClose.png"), QSize(), QIcon::Normal, QIcon::Off);
    m_closeButton->setIcon(icon);
    m_closeButton->setIconSize(QSize(13, 12));
    m_contentLayout->addWidget(m_closeButton);

    retranslateUi();
    // Connects titleCloseBtn's clicked signal to on_titleCloseBtn_clicked by object name, so the
    // button's name set above must stay as it is.
    QMetaObject::connectSlotsByName(this);
}

void TitleWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_titleName->setText(QString());
}

void TitleWidget::setTitleText(const QString &text)
{
    m_titleName->setText(text);
}

QString TitleWidget::titleText() const
{
    return m_titleName->text();
}

void TitleWidget::setBackgroundImage(const QString &path)
{
    // Replaces the background's whole style sheet, so this call and setBackgroundStyle each undo
    // the other.
    m_background->setStyleSheet(
        QStringLiteral("TitleWidget #titleBackgroundWidget{background-image:url(%1);border-radius:0px;}")
            .arg(path));
}

void TitleWidget::setBackgroundStyle(const QString &declarations)
{
    m_background->setStyleSheet(QStringLiteral("TitleWidget #titleBackgroundWidget{") + declarations +
                                QStringLiteral("}"));
}

void TitleWidget::setCloseButtonStyle(const QString &styleSheet)
{
    m_closeButton->setStyleSheet(styleSheet);
}

void TitleWidget::setTitleContentsMargins(int left, int top, int right, int bottom)
{
    m_contentLayout->setContentsMargins(left, top, right, bottom);
}

void TitleWidget::setTitleNameStyle(const QString &styleSheet)
{
    m_titleName->setStyleSheet(styleSheet);
}

void TitleWidget::on_titleCloseBtn_clicked()
{
    emit onCloseBtnClickedSignal();
}

void TitleWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QWindow *handle = window()->windowHandle();
        // When startSystemMove returns false, the bar falls back to its own drag below, even on
        // Wayland.
        if (windowSystemMovesWindows() && handle && handle->startSystemMove()) {
            m_dragging = false;
        } else {
            // Kept in the window's coordinates, so that the point under the
            // cursor stays there however far the bar lies inside its window
            // (the frame margin, the shadow margin).
            m_dragging = true;
            // Suppose the bar lies at (13,13) in its window and is pressed at bar point (50,10);
            // this stores (63,23). A mouse at global (500,300) then asks for the window's corner
            // at (437,277).
            m_pressPosition = mapTo(window(), event->pos());
        }
    }
    QWidget::mousePressEvent(event);
}

void TitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Only a drag started by the bar itself emits moves; a system move leaves m_dragging false.
    if (m_dragging)
        emit titleMoveSignal(event->globalPos() - m_pressPosition);
    QWidget::mouseMoveEvent(event);
}

void TitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button's release ends the drag.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void TitleWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}
