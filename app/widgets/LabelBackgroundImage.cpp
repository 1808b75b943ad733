/*
 * Sets up a pane with a minimum of 97 by 97 and an empty vertical layout whose margins are 14, 18,
 * 14 and 19 px.
 */
#include "LabelBackgroundImage.h"

#include <QVBoxLayout>

LabelBackgroundImage::LabelBackgroundImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LabelBackgroundImage"));
    resize(97, 97);
    setMinimumSize(97, 97);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(6);
    layout->setContentsMargins(14, 18, 14, 19);
    setWindowTitle(tr("LabelBackgroundImage"));
}
