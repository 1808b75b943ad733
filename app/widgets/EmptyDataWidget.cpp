/*
 * Shows a placeholder column of picture, text and add button inside a background widget, held
 * vertically centred between two stretches. The button's click is re-emitted as addButtonClicked.
 * The setters replace the picture, the text and the button's visibility. A language change puts
 * back the default translated text and button caption.
 */
#include "EmptyDataWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

EmptyDataWidget::EmptyDataWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // The button exists only after setupUi, so this connection must come after that call.
    connect(m_addButton, &QPushButton::clicked, this, &EmptyDataWidget::addButtonClicked);
}

void EmptyDataWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("EmptyDataWidget"));
    resize(783, 624);
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("backgroundWidget"));
    background->setMinimumHeight(100);
    layout->addWidget(background);

    auto *column = new QVBoxLayout(background);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->addStretch();
    m_icon = new QLabel(background);
    m_icon->setObjectName(QStringLiteral("noDataIcon"));
    m_icon->setFixedSize(122, 89);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/pcicon/other/empty.png")));
    // The default picture is stretched to the fixed 122 by 89 size, whatever its own size is.
    m_icon->setScaledContents(true);
    m_icon->setAlignment(Qt::AlignCenter);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_text = new QLabel(background);
    m_text->setObjectName(QStringLiteral("noDataText"));
    m_text->setFont(font);
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    m_addButton = new QPushButton(background);
    m_addButton->setObjectName(QStringLiteral("addBtn"));
    column->addWidget(m_addButton, 0, Qt::AlignHCenter);
    column->addStretch();

    retranslateUi();
}

void EmptyDataWidget::retranslateUi()
{
    m_text->setText(tr("No data"));
    m_addButton->setText(tr("Add database"));
}

void EmptyDataWidget::setImage(const QString &path, const QSize &size)
{
    // The label is fixed to the given size, and the picture is scaled to exactly that size,
    // ignoring its aspect ratio. A path that fails to load leaves the label empty.
    m_icon->setFixedSize(size);
    m_icon->setPixmap(QPixmap(path).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void EmptyDataWidget::setText(const QString &text)
{
    m_text->setText(text);
}

void EmptyDataWidget::setAddButtonVisible(bool visible)
{
    m_addButton->setVisible(visible);
}

void EmptyDataWidget::changeEvent(QEvent *event)
{
    // retranslateUi also overwrites any text set through setText with the default "No data".
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
