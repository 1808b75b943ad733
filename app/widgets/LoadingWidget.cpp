/*
 * Lays out a 48 px top strip with a close button on its right, above a 400 px square animation
 * centred by spacers. The movie is a child of the widget and is scaled to the label's size. It
 * starts when the widget is shown and stops when it is hidden. connectSlotsByName ties the close
 * button to on_closeBtn_clicked through its object name closeBtn. That slot re-emits the click as
 * onCloseBtnClickedSignal.
 */
#include "LoadingWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

LoadingWidget::LoadingWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    m_movie = new QMovie(this);
    m_movie->setFileName(QStringLiteral(":/gif/pcicon/gif/loadingurl.gif"));
    // setupUi must run first: it fixes the label at 400 by 400, and that size is the one the movie
    // is scaled to.
    m_movie->setScaledSize(m_gif->size());
    m_gif->setMovie(m_movie);
}

void LoadingWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LoadingWidget"));
    resize(671, 452);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("topWidget"));
    top->setFixedHeight(48);
    layout->addWidget(top);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    topLayout->setSpacing(0);
    const QMargins topMargins = topLayout->contentsMargins();
    // The default left, top and bottom margins are kept, with a 24 px inset on the right.
    topLayout->setContentsMargins(topMargins.left(), topMargins.top(), 24, topMargins.bottom());
    topLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *close = new QPushButton(top);
    close->setObjectName(QStringLiteral("closeBtn"));
    close->setFixedSize(24, 24);
    // The icon is a resource path; the button is 24 px square with a 13 by 12 icon.
    close->setIcon(QIcon(QStringLiteral(":/pcicon/titleicon/titleClose.png")));
    close->setIconSize(QSize(13, 12));
    topLayout->addWidget(close);

    auto *center = new QWidget(this);
    center->setObjectName(QStringLiteral("centerWidget"));
    layout->addWidget(center);
    auto *centerLayout = new QVBoxLayout(center);
    centerLayout->setObjectName(QStringLiteral("verticalLayout"));
    centerLayout->setSpacing(0);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *gifRow = new QHBoxLayout();
    gifRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    gifRow->setSpacing(0);
    gifRow->setContentsMargins(0, 0, 0, 0);
    gifRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_gif = new QLabel(center);
    m_gif->setObjectName(QStringLiteral("lbl_gif"));
    m_gif->setFixedSize(400, 400);
    gifRow->addWidget(m_gif);
    gifRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    centerLayout->addLayout(gifRow);
    centerLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    setWindowTitle(tr("LoadingWidget"));
    QMetaObject::connectSlotsByName(this);
}

void LoadingWidget::on_closeBtn_clicked()
{
    emit onCloseBtnClickedSignal();
}

void LoadingWidget::showEvent(QShowEvent *event)
{
    // The movie starts on every show, so the animation runs only while the page is visible.
    m_movie->start();
    QWidget::showEvent(event);
}

void LoadingWidget::hideEvent(QHideEvent *event)
{
    // The movie is stopped only if it is running, so hiding a widget that was never started does
    // nothing to it.
    if (m_movie->state() == QMovie::Running)
        m_movie->stop();
    QWidget::hideEvent(event);
}
