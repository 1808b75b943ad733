// Turns received document HTML into nodes safe to edit. The text is parsed in
// an inert document (nothing runs, nothing loads); only formatting elements
// and attributes are kept, pictures only as inline data; any other element
// gives way to its content, scripts and the like go whole.
var TessraSanitize = (function () {
    'use strict';

    var keptElements = ['P', 'DIV', 'SPAN', 'BR', 'B', 'STRONG', 'I', 'EM', 'U', 'S', 'STRIKE', 'FONT', 'SUB',
        'SUP', 'UL', 'OL', 'LI', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'BLOCKQUOTE', 'PRE', 'TABLE', 'THEAD',
        'TBODY', 'TR', 'TD', 'TH', 'HR', 'IMG'];
    var droppedElements = ['SCRIPT', 'STYLE', 'IFRAME', 'OBJECT', 'EMBED', 'LINK', 'META', 'TEMPLATE',
        'NOSCRIPT', 'SVG', 'MATH', 'FORM', 'INPUT', 'BUTTON', 'TEXTAREA', 'SELECT', 'TITLE', 'HEAD', 'BASE'];
    var keptAttributes = ['style', 'color', 'face', 'size', 'align', 'width', 'height', 'colspan', 'rowspan',
        'src', 'alt'];

    function isDataPicture(value) {
        return /^data:image\/(png|jpeg|gif|bmp|webp);base64,[a-z0-9+\/=\s]*$/i.test(value || '');
    }

    function cleanStyle(value) {
        // No addresses or expressions inside styles.
        return /url\s*\(|expression\s*\(|@import/i.test(value) ? '' : value;
    }

    function copyClean(source, target) {
        Array.prototype.forEach.call(source.childNodes, function (node) {
            if (node.nodeType === Node.TEXT_NODE) {
                target.appendChild(document.createTextNode(node.nodeValue));
                return;
            }
            if (node.nodeType !== Node.ELEMENT_NODE)
                return;
            var name = node.nodeName.toUpperCase();
            if (droppedElements.indexOf(name) >= 0)
                return;
            if (keptElements.indexOf(name) < 0) {
                copyClean(node, target);
                return;
            }
            if (name === 'IMG' && !isDataPicture(node.getAttribute('src')))
                return;
            var copy = document.createElement(name.toLowerCase());
            Array.prototype.forEach.call(node.attributes, function (attribute) {
                var key = attribute.name.toLowerCase();
                if (keptAttributes.indexOf(key) < 0)
                    return;
                if (key === 'src' && name !== 'IMG')
                    return;
                var value = key === 'style' ? cleanStyle(attribute.value) : attribute.value;
                if (value !== '')
                    copy.setAttribute(key, value);
            });
            copyClean(node, copy);
            target.appendChild(copy);
        });
    }

    // A fragment of clean nodes from HTML text; the body's own style goes
    // to a wrapping block so the document's base font survives.
    function fragment(html) {
        var parsed = new DOMParser().parseFromString(String(html), 'text/html');
        var result = document.createDocumentFragment();
        var bodyStyle = cleanStyle(parsed.body.getAttribute('style') || '');
        var target = result;
        if (bodyStyle) {
            target = document.createElement('div');
            target.setAttribute('style', bodyStyle);
            result.appendChild(target);
        }
        copyClean(parsed.body, target);
        return result;
    }

    return { fragment: fragment, isDataPicture: isDataPicture };
})();
