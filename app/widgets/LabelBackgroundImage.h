#pragma once

#include <QWidget>

// A small empty form of the label set-up dialog's picture area.
class LabelBackgroundImage : public QWidget
{
    Q_OBJECT
public:
    explicit LabelBackgroundImage(QWidget *parent = nullptr);
};
