#pragma once

#include "BaseCefView.h"

// The page of the rich text editor. The program hands it the HTML to edit and
// a zoom ratio, and asks it for the current HTML; the page answers through its
// method calls, each of which the view passes on as the edited HTML.
class RichTextView : public BaseCefView
{
    Q_OBJECT
public:
    RichTextView(const QString &url, QWidget *parent = nullptr);

    // Asks the page for its current HTML; the answer comes as getRichTextSignal.
    void getHtml();
    void setHtml(const QString &html);
    void setRatio(double ratio);
    // The page's font resizing: the message and the ratio as indented JSON.
    void reSizeFontToJS(const QString &msg, double ratio);

signals:
    void getRichTextSignal(const QString &html);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
};
