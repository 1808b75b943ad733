#include "ShadowDialog.h"

ShadowDialog::ShadowDialog(QWidget *parent) : QDialog(parent) {}
