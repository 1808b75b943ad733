#pragma once

#include "OptionConfig.h"

#include <QSize>
#include <QVariant>
#include <QWidget>

class QVBoxLayout;

// The label manager's home page in the host window's first tab. Here: the
// page's frame and the calls the host window makes; the page itself is not
// shown yet.
class LabelManager : public QWidget
{
    Q_OBJECT

public:
    explicit LabelManager(QWidget *parent = nullptr);

    void hostResized(const QSize &hostSize);
    void hostMoved() {}
    void refreshRecentFiles() {}
    bool isCloudReady() const { return true; }
    void loginSucceed() {}
    void logoutSucceed() {}
    void networkStateChanged(bool) {}
    void showBannerNotice() {}
    void openMyMessage() {}
    QWidget *innerWidget() const { return m_inner; }
    int bottomMargin() const;

signals:
    void tipOpenSignal();
    void openFileIndexSignal(const QString &fileName);
    void quicklyCreateSignal(const QVariant &parameters);

public slots:
    void optionChangeSlot(const OptionConfig &oldOption, const OptionConfig &newOption);
    void updateMyCloudDataSlot() {}

private:
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_inner = nullptr;
};
