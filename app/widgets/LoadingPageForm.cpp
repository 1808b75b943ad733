/*
 * Builds the nested stacks of a loading-page dialog straight into the given dialog and returns the
 * key parts by value. Each stack gives index 0 to the first widget added, so the order of the
 * addWidget calls must match the LoadPage and ContentPage enums. The dialog and the parent chain
 * own every widget made here.
 */
#include "LoadingPageForm.h"

#include "LoadingWidget.h"
#include "OfflineWidget.h"
#include "TitleWidget.h"

#include <QDialog>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a vertical layout with no spacing and the same margin on all four sides, and installs it
// on the owner.
QVBoxLayout *tightLayout(QWidget *owner, const char *name, int margin)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

} // namespace

LoadingPageForm LoadingPageForm::build(QDialog *dialog)
{
    LoadingPageForm form;
    // Only the dialog's own layout has a 1 px margin; the inner layouts have none.
    QVBoxLayout *outer = tightLayout(dialog, "verticalLayout_2", 1);
    form.loadStack = new QStackedWidget(dialog);
    form.loadStack->setObjectName(QStringLiteral("loadStackedWidget"));
    outer->addWidget(form.loadStack);

    // Pages are created without a parent; addWidget makes the stack their parent.
    auto *background = new QWidget();
    background->setObjectName(QStringLiteral("backGroundWidget"));
    form.loadStack->addWidget(background);
    form.loading = new LoadingWidget();
    form.loading->setObjectName(QStringLiteral("loadingWidget"));
    form.loadStack->addWidget(form.loading);

    QVBoxLayout *backgroundLayout = tightLayout(background, "verticalLayout", 0);
    form.title = new TitleWidget(background);
    form.title->setObjectName(QStringLiteral("titleWidget"));
    backgroundLayout->addWidget(form.title);
    form.contentStack = new QStackedWidget(background);
    form.contentStack->setObjectName(QStringLiteral("contentStackedWidget"));
    backgroundLayout->addWidget(form.contentStack);

    auto *content = new QWidget();
    content->setObjectName(QStringLiteral("contentWidget"));
    // contentLayout is left empty here; the caller adds the page view to it.
    form.contentLayout = tightLayout(content, "contentLayout", 0);
    form.contentStack->addWidget(content);
    form.offline = new OfflineWidget();
    form.offline->setObjectName(QStringLiteral("offlineWidget"));
    form.contentStack->addWidget(form.offline);
    return form;
}
