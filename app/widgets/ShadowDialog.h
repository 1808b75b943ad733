#pragma once

#include <QDialog>

// The base of every dialog: a frameless dialog whose form brings its own title bar.
class ShadowDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShadowDialog(QWidget *parent = nullptr);
};
