#include "RichTextView.h"

RichTextView::RichTextView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void RichTextView::getHtml()
{
    sendEvent("getHtmlToJS");
}

void RichTextView::setHtml(const QString &html)
{
    sendStringEvent("setHtml", html);
}

void RichTextView::setRatio(double ratio)
{
    sendStringEvent("setRatio", QString::number(ratio, 'g', 6));
}

void RichTextView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    // Both calls carry the editor's HTML as their first argument.
    if (method == QLatin1String("getHtmlToC") || method == QLatin1String("reSizeFontToC"))
        emit getRichTextSignal(invokeMethodParamToString(arguments));
}
