/*
 * Builds a small frameless window with the looping loading picture and a translated caption.
 * start() shows it and runs the movie, and stop() hides it and halts the movie. The caption is set
 * again whenever the language changes.
 */
#include "LoadingAnimation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

LoadingAnimation::LoadingAnimation(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // Qt::Dialog makes the widget its own top-level window even when it has a parent, instead of a
    // child drawn inside it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_movie = new QMovie(QStringLiteral(":/gif/loading"));
    m_gif->setMovie(m_movie);
    hide();
    m_movie->stop();
}

LoadingAnimation::~LoadingAnimation()
{
    // The movie is created without a Qt parent, so the widget must delete it here.
    delete m_movie;
}

void LoadingAnimation::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LoadingAnimation"));
    resize(113, 40);
    setMinimumSize(113, 40);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    // The left margin is cut to 2 px while the style's default right margin is kept.
    layout->setContentsMargins(2, 0, layout->contentsMargins().right(), 0);
    m_gif = new QLabel(this);
    m_gif->setObjectName(QStringLiteral("loadingGif"));
    m_gif->setMinimumSize(0, 0);
    layout->addWidget(m_gif);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("loadingText"));
    layout->addWidget(m_text);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void LoadingAnimation::retranslateUi()
{
    setWindowTitle(tr("LoadingAnimation"));
    m_gif->setText(QString());
    m_text->setText(tr("Loading..."));
}

void LoadingAnimation::start()
{
    show();
    m_movie->start();
}

void LoadingAnimation::stop()
{
    hide();
    m_movie->stop();
}

void LoadingAnimation::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
