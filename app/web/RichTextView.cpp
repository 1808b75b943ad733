/*
 * Drives the editor page through events: sendEvent and sendStringEvent carry requests, the HTML,
 * the ratio and the font-resize JSON to the page. The page's getHtmlToC and reSizeFontToC calls
 * come back through onInvokeMethodNotify as getRichTextSignal.
 */
#include "RichTextView.h"

#include <QJsonDocument>
#include <QJsonObject>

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
    // Sends six significant digits, so 1.25 goes as "1.25" and 2/3 as "0.666667".
    sendStringEvent("setRatio", QString::number(ratio, 'g', 6));
}

void RichTextView::reSizeFontToJS(const QString &msg, double ratio)
{
    const QJsonObject request{{"msg", msg}, {"ratio", ratio}};
    // toJson's default format is indented, so the page receives multi-line JSON.
    sendStringEvent("reSizeFontToJS", QString::fromUtf8(QJsonDocument(request).toJson()));
}

void RichTextView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    // Both calls carry the editor's HTML as their first argument; without
    // one there is nothing to apply.
    QString html;
    // Any other method name is ignored.
    if ((method == QLatin1String("getHtmlToC") || method == QLatin1String("reSizeFontToC")) &&
        readText(arguments, html))
        emit getRichTextSignal(html);
}
