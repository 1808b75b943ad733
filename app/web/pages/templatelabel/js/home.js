// The home page's frame: the program chooses the tab ("setTabHtml" {page}),
// changes the unit and language ("changeUnit", "changeLanguage"), and each
// route listens to the program's events while it is shown.
//   TessraHome.listen(name, handler)  the handler gets the event's own text
//   TessraHome.invoke(method, arg)    a command for the program
//   TessraHome.query(object)          a promise of the program's answer
var TessraHome = (function () {
    'use strict';

    var tabs = { 0: '/home/recent-use', 1: '/home/template', 3: '/home/pdf-print', 4: '/home/image-print' };
    var listeners = {};
    var subscribed = {};

    function bridge() {
        return window.tessra || null;
    }

    function queryOf() {
        var hash = window.location.hash;
        var question = hash.indexOf('?');
        return new URLSearchParams(question >= 0 ? hash.slice(question + 1) : '');
    }

    function pathOf() {
        var hash = window.location.hash.replace(/^#/, '');
        var question = hash.indexOf('?');
        return question >= 0 ? hash.slice(0, question) : hash;
    }

    function go(path, query) {
        window.location.hash = '#' + path + '?' + query.toString();
    }

    // An address value changed by the program: the route is shown again.
    function setParameter(name, value) {
        var query = queryOf();
        query.set(name, String(value));
        go(pathOf() || tabs[0], query);
    }

    function parsed(text) {
        try {
            return JSON.parse(text);
        } catch (error) {
            return null;
        }
    }

    function deliver(name, event) {
        var handler = listeners[name];
        if (handler)
            handler(event[name] === undefined ? '' : event[name]);
    }

    function subscribe(name) {
        if (subscribed[name] || !bridge())
            return;
        subscribed[name] = true;
        bridge().on(name, function (event) { deliver(name, event); });
    }

    function listen(name, handler) {
        listeners[name] = handler;
        subscribe(name);
    }

    // Handlers of the frame itself stay; a route's go with it.
    var own = {
        setTabHtml: function (text) {
            var message = parsed(text);
            if (message && tabs[message.page] !== undefined)
                go(tabs[message.page], queryOf());
        },
        changeUnit: function (text) {
            var message = parsed(text);
            if (message && message.unit !== undefined)
                setParameter('unit', message.unit);
        },
        changeLanguage: function (text) {
            var message = parsed(text);
            if (message && message.language !== undefined)
                setParameter('language', message.language);
        }
    };

    function reset() {
        listeners = {};
        Object.keys(own).forEach(function (name) { listen(name, own[name]); });
    }

    window.addEventListener('hashchange', reset, true);
    reset();

    return {
        tabs: tabs,
        listen: listen,
        parsed: parsed,
        invoke: function (method, argument) {
            if (bridge())
                bridge().invoke(method, argument);
        },
        query: function (object) {
            return bridge() ? bridge().query(JSON.stringify(object)) : Promise.reject(new Error('no bridge'));
        },
        // 1 inches, anything else millimetres.
        unit: function () {
            return queryOf().get('unit') === '1' ? 'in' : 'mm';
        }
    };
})();
