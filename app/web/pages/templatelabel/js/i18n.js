// The page's language comes from its address: "language" (or "type") 0 is
// Chinese, anything else English. A text is { en: ..., zh: ... }.
var TessraI18n = (function () {
    'use strict';

    function parameter(name) {
        var hash = window.location.hash;
        var hashQuery = hash.indexOf('?') >= 0 ? hash.slice(hash.indexOf('?') + 1) : '';
        var value = new URLSearchParams(hashQuery).get(name);
        return value !== null ? value : new URLSearchParams(window.location.search).get(name);
    }

    function language() {
        var value = parameter('language');
        if (value === null)
            value = parameter('type');
        return value === '0' ? 'zh' : 'en';
    }

    function text(entry) {
        return entry[language()] || entry.en;
    }

    // Sets an element's text (never markup) and the document's language.
    function put(element, entry) {
        element.textContent = text(entry);
    }

    // A new element of the class, its text from the entry when given.
    function element(tag, className, entry) {
        var node = document.createElement(tag);
        if (className)
            node.className = className;
        if (entry)
            put(node, entry);
        return node;
    }

    return { language: language, text: text, put: put, parameter: parameter, element: element };
})();
