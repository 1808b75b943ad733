/*
 * A network error page: an offline image above a row holding the text "Network anomaly," and a
 * flat Refresh button. The column is centred vertically between expanding spacers, and each row is
 * centred horizontally between its own spacers. The button reaches on_pushButton_clicked through
 * the by-name auto-connection made at the end of setupUi, and that slot only re-emits
 * refreshSignal for the host to act on.
 */
#include "OfflineWidget.h"

#include "StyledWidgetPainter.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

OfflineWidget::OfflineWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // Sized after setupUi, once retranslateUi has given the button its text, so the button fits
    // its translated label.
    m_button->adjustSize();
}

void OfflineWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OfflineWidget"));
    resize(663, 441);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(15);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *imageRow = new QHBoxLayout();
    imageRow->setObjectName(QStringLiteral("horizontalLayout"));
    imageRow->setContentsMargins(0, 0, 0, 0);
    imageRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("labelImage"));
    m_image->setFixedSize(120, 120);
    m_image->setPixmap(QPixmap(QStringLiteral(":/pcicon/startPage/offline.png")));
    m_image->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    imageRow->addWidget(m_image);
    imageRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(imageRow);

    auto *textRow = new QHBoxLayout();
    textRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Zero spacing puts the button directly after the text, so the two read as one line.
    textRow->setSpacing(0);
    textRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("labelText"));
    textRow->addWidget(m_text);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFlat(true);
    m_button->setCursor(Qt::PointingHandCursor);
    textRow->addWidget(m_button);
    textRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(textRow);

    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(column, 0, 0);

    retranslateUi();
    // connectSlotsByName pairs on_pushButton_clicked with the button named "pushButton", so
    // renaming either one stops the Refresh click from reaching the slot.
    QMetaObject::connectSlotsByName(this);
}

void OfflineWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_image->setText(QString());
    m_text->setText(tr("Network anomaly,"));
    m_button->setText(tr("Refresh"));
}

void OfflineWidget::on_pushButton_clicked()
{
    emit refreshSignal();
}

void OfflineWidget::paintEvent(QPaintEvent *)
{
    // All painting is handed to StyledWidgetPainter.
    StyledWidgetPainter::paint(this);
}

void OfflineWidget::changeEvent(QEvent *event)
{
    // The texts are set again when the language changes.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
