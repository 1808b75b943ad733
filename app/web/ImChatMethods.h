/*
 * Holds the page commands and outgoing events that both chat views share. It is templated on the
 * view class so that each entry binds to that class's own signals. Each Method pairs a command
 * name with a handler that emits the view's signal of the same stem through emitMapInPlace. The
 * three static functions send the chat events through the view.
 */
#pragma once

#include "BaseCefView.h"

// The commands and events both chat views share, over either view class.
template <class View>
struct ImChatMethods
{
    using Method = BaseCefView::PageMethod<View>;
    static constexpr Method operationChat{"operationChat",
                                          BaseCefView::emitMapInPlace<View, &View::operationChatSignal>};
    static constexpr Method getChatData{"getChatData", BaseCefView::emitMapInPlace<View, &View::getChatDataSignal>};
    static constexpr Method openImg{"openImg", BaseCefView::emitMapInPlace<View, &View::openImgSignal>};
    static constexpr Method openUrl{"openUrl", BaseCefView::emitMapInPlace<View, &View::openUrlSignal>};

    // clearRecord carries no data; the other two events carry the chat text as a string.
    static void clearRecord(View &view) { view.sendEvent("clearRecord"); }
    static void setChatData(View &view, const QString &data) { view.sendStringEvent("setChatData", data); }
    static void setChatDataTop(View &view, const QString &data) { view.sendStringEvent("setChatDataTop", data); }
};
