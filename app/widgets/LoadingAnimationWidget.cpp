/*
 * Lays out a centred loading picture above two centred text lines, with expanding spacers on every
 * side. This keeps the group in the middle of whatever space its owner gives it. Unlike
 * LoadingAnimation it keeps plain child-widget flags and has no caption of its own; the owner sets
 * both lines. start() and stop() show or hide the panel and run or halt the movie together.
 */
#include "LoadingAnimationWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

LoadingAnimationWidget::LoadingAnimationWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // The movie has no Qt parent, so the destructor deletes it.
    m_movie = new QMovie(QStringLiteral(":/gif/loading"));
    m_gif->setMovie(m_movie);
    hide();
    m_movie->stop();
}

LoadingAnimationWidget::~LoadingAnimationWidget()
{
    delete m_movie;
}

void LoadingAnimationWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LoadingAnimationWidget"));
    resize(349, 258);
    setMinimumSize(113, 40);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(2, 10, 2, 10);
    // This spacer and its matching one at the bottom share the spare height evenly, which centres
    // the content vertically.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *gifRow = new QHBoxLayout();
    gifRow->setObjectName(QStringLiteral("horizontalLayout"));
    gifRow->setSpacing(6);
    // The expanding spacers on both sides of the picture centre it horizontally.
    gifRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_gif = new QLabel(this);
    m_gif->setObjectName(QStringLiteral("loadingGif"));
    m_gif->setMinimumSize(40, 40);
    gifRow->addWidget(m_gif);
    gifRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(gifRow);

    auto *textColumn = new QVBoxLayout();
    textColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    textColumn->setSpacing(6);
    m_text1 = new QLabel(this);
    m_text1->setObjectName(QStringLiteral("loadingTextLabel1"));
    // The minimum heights keep room for each text line even while it is empty, so the picture
    // above does not move when text is set.
    m_text1->setMinimumSize(0, 20);
    m_text1->setAlignment(Qt::AlignCenter);
    textColumn->addWidget(m_text1);
    m_text2 = new QLabel(this);
    m_text2->setObjectName(QStringLiteral("loadingTextLabel2"));
    m_text2->setMinimumSize(0, 17);
    m_text2->setAlignment(Qt::AlignCenter);
    textColumn->addWidget(m_text2);
    layout->addLayout(textColumn);

    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    setWindowTitle(tr("LoadingAnimationWidget"));
    QMetaObject::connectSlotsByName(this);
}

void LoadingAnimationWidget::start()
{
    show();
    m_movie->start();
}

void LoadingAnimationWidget::stop()
{
    hide();
    m_movie->stop();
}

void LoadingAnimationWidget::setLoadingText1(const QString &text)
{
    m_text1->setText(text);
}

void LoadingAnimationWidget::setLoadingText2(const QString &text)
{
    m_text2->setText(text);
}
