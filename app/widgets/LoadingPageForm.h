#pragma once

class LoadingWidget;
class OfflineWidget;
class QDialog;
class QStackedWidget;
class QVBoxLayout;
class TitleWidget;

// The form of a dialog that frames a web page behind a loading page: the outer
// layout "verticalLayout_2" holds "loadStackedWidget", whose pages are
// "backGroundWidget" (the title bar over "contentStackedWidget", which holds
// "contentWidget" and "offlineWidget") and "loadingWidget".
struct LoadingPageForm
{
    enum LoadPage
    {
        BackgroundPage = 0,
        LoadingPage = 1
    };
    enum ContentPage
    {
        ContentWidgetPage = 0,
        OfflinePage = 1
    };

    QStackedWidget *loadStack = nullptr;
    LoadingWidget *loading = nullptr;
    TitleWidget *title = nullptr;
    QStackedWidget *contentStack = nullptr;
    QVBoxLayout *contentLayout = nullptr; // the page view goes here
    OfflineWidget *offline = nullptr;

    static LoadingPageForm build(QDialog *dialog);
};
