#pragma once

#include "ShadowDialog.h"

class QLabel;

// The about box: the brand logo, the product name, the program's version from
// the option service and the software service provider.
class ABoutWidget : public ShadowDialog
{
    Q_OBJECT
public:
    explicit ABoutWidget(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void showContent();
    void showLogo();
    void showVersion();
    void showServiceProvider();

    QLabel *m_logoLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_providerLabel = nullptr;
};
