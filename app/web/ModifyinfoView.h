#pragma once

#include <QWidget>

#include <functional>

// The web view of the account's personal-information page, as the dialogs that
// embed it see it: navigation, reload, page events, and the page's notices. The
// embedded-browser subsystem supplies the concrete view through setCreator.
class ModifyinfoView : public QWidget
{
    Q_OBJECT
public:
    using Creator = std::function<ModifyinfoView *(const QString &url, QWidget *parent)>;

    static void setCreator(Creator creator);
    // A view showing the page at the address; null while no creator is set.
    static ModifyinfoView *create(const QString &url, QWidget *parent);

    virtual void navigateToUrl(const QString &url) = 0;
    virtual void browserReload() = 0;
    // Sends the page a named event without arguments, such as "pageReload".
    virtual void broadcastEvent(const QString &eventName) = 0;

signals:
    void loadFinishSignal();
    void closeSignal();

protected:
    explicit ModifyinfoView(QWidget *parent = nullptr);
};
