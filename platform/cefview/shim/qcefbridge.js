// The page side of the program's bridge, injected into the main frame at
// document creation, after Qt's qwebchannel.js.
//   tessra.invoke(method, argument...)   calls the program; objects go as JSON text
//   tessra.query(text)                   a promise of the program's answer
//   tessra.on(name, handler) / off(...)  the program's events by name; the handler
//                                        gets the event object, named on its prototype
// QCefClient and cefQuery are the same calls under the names pages written for
// the Chromium widget use.
(function () {
    'use strict';
    if (window.tessra || typeof QWebChannel === 'undefined' || !window.qt || !qt.webChannelTransport)
        return;

    var bridge = null;
    var handlers = {};
    var calls = [];
    var answers = {};
    var nextQueryId = 1;
    var channelUp = false;
    var documentUp = document.readyState !== 'loading';

    function argumentOf(value) {
        if (value !== null && typeof value === 'object')
            return JSON.stringify(value);
        return value;
    }

    function send(call) {
        if (bridge)
            call();
        else
            calls.push(call);
    }

    function deliver(name, eventName, properties) {
        var event = Object.create({ eventName: eventName });
        Object.keys(properties).forEach(function (key) { event[key] = properties[key]; });
        (handlers[name] || []).slice().forEach(function (handler) {
            try {
                handler(event);
            } catch (error) {
                console.error(error);
            }
        });
    }

    function tellReady() {
        if (channelUp && documentUp)
            bridge.ready();
    }

    var api = {
        invoke: function (method) {
            var args = Array.prototype.slice.call(arguments, 1)
                .filter(function (value) { return value !== undefined; })
                .map(argumentOf);
            var name = String(method);
            send(function () { bridge.invoke(name, args); });
        },
        query: function (text) {
            var id = nextQueryId++;
            var request = String(text);
            return new Promise(function (resolve, reject) {
                answers[id] = { resolve: resolve, reject: reject };
                send(function () { bridge.query(request, id); });
            });
        },
        on: function (name, handler) {
            (handlers[name] = handlers[name] || []).push(handler);
        },
        off: function (name, handler) {
            handlers[name] = (handlers[name] || []).filter(function (h) { return h !== handler; });
        }
    };
    Object.freeze(api);
    Object.defineProperty(window, 'tessra', { value: api });
    Object.defineProperty(window, 'QCefClient', {
        value: Object.freeze({
            invokeMethod: api.invoke,
            addEventListener: api.on,
            removeEventListener: api.off
        })
    });
    Object.defineProperty(window, 'cefQuery', {
        value: function (request) {
            api.query(request.request).then(
                function (response) { if (request.onSuccess) request.onSuccess(response); },
                function (failure) { if (request.onFailure) request.onFailure(failure.code, failure.message); });
        }
    });

    new QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = channel.objects.tessraBridge;
        if (!bridge)
            return;
        bridge.eventPosted.connect(deliver);
        bridge.queryAnswered.connect(function (id, success, response, error) {
            var answer = answers[id];
            if (!answer)
                return;
            delete answers[id];
            if (success)
                answer.resolve(response);
            else
                answer.reject({ code: error, message: response });
        });
        calls.splice(0).forEach(function (call) { call(); });
        channelUp = true;
        tellReady();
    });
    if (!documentUp) {
        document.addEventListener('DOMContentLoaded', function () {
            documentUp = true;
            if (bridge)
                tellReady();
        });
    }
})();
