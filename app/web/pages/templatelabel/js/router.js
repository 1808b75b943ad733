// A small hash router: "#/name?query" shows the route registered under
// "/name" in the page's main element. Pages add their routes with
//   TessraRouter.add('/name', { title: { en, zh }, render: function (main, query) { ... } });
// and TessraRouter.start() once all are added. An unknown route shows the
// default one, when set with TessraRouter.setDefault('/name').
var TessraRouter = (function () {
    'use strict';

    var routes = {};
    var fallback = null;
    var current = null;

    function parse(hash) {
        var text = hash.replace(/^#/, '') || '/';
        var question = text.indexOf('?');
        return {
            path: question >= 0 ? text.slice(0, question) : text,
            query: new URLSearchParams(question >= 0 ? text.slice(question + 1) : '')
        };
    }

    function show() {
        var target = parse(window.location.hash);
        var route = routes[target.path] || (fallback && routes[fallback]);
        var main = document.getElementById('app');
        main.textContent = '';
        current = route ? target.path : null;
        if (!route)
            return;
        document.documentElement.lang = TessraI18n.language() === 'zh' ? 'zh-CN' : 'en';
        document.title = TessraI18n.text(route.title);
        main.dataset.route = routes[target.path] ? target.path : fallback;
        route.render(main, target.query);
    }

    return {
        add: function (path, route) { routes[path] = route; },
        setDefault: function (path) { fallback = path; },
        start: function () {
            window.addEventListener('hashchange', show);
            show();
        },
        current: function () { return current; }
    };
})();
