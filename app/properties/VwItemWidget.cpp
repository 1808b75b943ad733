/*
 * Builds one segment row: a plain-text label, a stretch, and three flat tool buttons in a button
 * group with ids 0 to 2. The buttons start hidden and are shown or hidden together by
 * setBtnVisible. A click is forwarded by id through onBtnClickedSignal, so the listener decides
 * what delete, up and down do.
 */
#include "VwItemWidget.h"

#include "Helper.h"
#include "ImageHelper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

VwItemWidget::VwItemWidget(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwItemWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Segment texts come from documents and data sources: never read as markup.
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,0)"));
    m_label->setText(text);
    row->addWidget(m_label);
    row->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    m_group = new QButtonGroup(this);
    // Button id i takes its icon from ImageHelper using pictures[i] and its object name from
    // names[i]; both arrays follow the id order.
    static const int pictures[] = {0, 10, 11};
    static const char *const names[] = {"delButton", "upButton", "downButton"};
    for (int id = 0; id < 3; ++id) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(names[id]));
        button->setIcon(QIcon(ImageHelper::instance()->propertyIconPath(pictures[id])));
        Helper::getInstance()->setFlatButtonStyle(button, QStringLiteral("rgba(0,0,0,0)"), QString(), 0);
        // Hidden until setBtnVisible(true) is called.
        button->hide();
        buttons->addWidget(button);
        m_group->addButton(button, id);
    }
    row->addLayout(buttons);
    // idClicked carries the group id, which onBtnGroupSlot re-emits unchanged.
    connect(m_group, &QButtonGroup::idClicked, this, &VwItemWidget::onBtnGroupSlot);
}

QToolButton *VwItemWidget::button(int id) const
{
    // Ids outside 0 to 2 give a null pointer.
    return qobject_cast<QToolButton *>(m_group->button(id));
}

void VwItemWidget::setText(const QString &text)
{
    // The label keeps its plain-text format, so the new text is never read as markup either.
    m_label->setText(text);
}

QString VwItemWidget::getText() const
{
    return m_label->text();
}

void VwItemWidget::onBtnGroupSlot(int id)
{
    emit onBtnClickedSignal(id);
}

void VwItemWidget::setBtnVisible(bool visible)
{
    for (QAbstractButton *button : m_group->buttons())
        button->setVisible(visible);
}
