/*
 * Builds a tab face with one row of three fixed-width labels, a stretching spacer and a close
 * button. The name label is kept in step with the stored name and modified flag. The close
 * button's click goes out as closeBtnClickedSignal carrying whatever index the host last set with
 * setIndex.
 */
#include "TabButtonWidget.h"

#include "ImageHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Picture numbers of the property-icon table.
const int TabBarPicture = 1;
const int LocalLabelPicture = 2;

} // namespace

TabButtonWidget::TabButtonWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    connect(m_closeButton, SIGNAL(clicked()), this, SLOT(closeBtnClicked()));
}

void TabButtonWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TabButtonWidget"));
    resize(180, 26);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("border-style:none;"));
    outer->addWidget(widget);
    auto *column = new QVBoxLayout(widget);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    // Only the left and right margins change, to 20 and 12; top and bottom keep the layout's
    // defaults.
    const QMargins defaults = row->contentsMargins();
    row->setContentsMargins(20, defaults.top(), 12, defaults.bottom());

    // Each label is parented to the inner widget, gets a fixed horizontal size policy and joins
    // the row. The third label is created but not kept.
    auto addLabel = [widget, row](const char *name) {
        auto *label = new QLabel(widget);
        label->setObjectName(QLatin1String(name));
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(label);
        return label;
    };
    m_icon = addLabel("iconLabel");
    m_nameLabel = addLabel("nameLabel");
    addLabel("stratLabel");
    // The expanding spacer pushes the close button to the row's right end.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeButton = new QToolButton(widget);
    m_closeButton->setObjectName(QStringLiteral("closeBtn"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/pcicon/proWidget/Erasure.png")));
    row->addWidget(m_closeButton);
    column->addLayout(row);

    setWindowTitle(tr("Form"));
    m_closeButton->setText(tr("X"));
}

void TabButtonWidget::closeBtnClicked()
{
    emit closeBtnClickedSignal(m_index);
}

void TabButtonWidget::setName(const QString &name)
{
    // The plain name is stored apart from the label so that setModified can add or drop the
    // suffix.
    m_name = name;
    m_nameLabel->setText(name);
}

void TabButtonWidget::setModified(bool modified)
{
    // For example, name "a" with modified true shows "a *", and false shows "a" again. A later
    // setName shows the plain name while m_modified keeps its value.
    m_nameLabel->setText(modified ? m_name + QStringLiteral(" *") : m_name);
    m_modified = modified;
}

void TabButtonWidget::setIconType(int type)
{
    // The type is stored even when it is out of range; the icon then keeps its last picture.
    m_iconType = type;
    int picture;
    if (type == 0)
        picture = LocalLabelPicture;
    else if (type == 1 || type == 2)
        picture = TabBarPicture;
    else
        return;
    m_icon->setPixmap(QPixmap(ImageHelper::instance()->propertyIconPath(picture)));
}

void TabButtonWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}
