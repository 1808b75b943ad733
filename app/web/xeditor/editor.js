// The rich-text editor page. The program sends "setHtml" (the item's HTML),
// "setRatio" (the zoom, as text) and "getHtmlToJS" (asking for the HTML,
// answered with "getHtmlToC").
(function () {
    'use strict';

    var chinese = /^zh/i.test(navigator.language);
    function text(en, zh) { return chinese ? zh : en; }

    var editor = document.getElementById('editor');
    var fonts = ['WenQuanYi Micro Hei', 'DejaVu Sans', 'DejaVu Serif', 'DejaVu Sans Mono', 'Liberation Sans',
                 'Liberation Serif'];
    // Sizes of the document's <font size> scale, shown in points.
    var sizes = [[1, 8], [2, 10], [3, 12], [4, 14], [5, 18], [6, 24], [7, 36]];
    var colours = ['#000000', '#424C55', '#D82159', '#F56C6C', '#FFC24B', '#2E9E44', '#00599C', '#67AAFF',
                   '#8E44AD', '#FFFFFF'];
    var tips = {
        bold: text('Bold', '加粗'), italic: text('Italic', '倾斜'), underline: text('Underline', '下划线'),
        strikeThrough: text('Strikethrough', '删除线'), justifyLeft: text('Align left', '左对齐'),
        justifyCenter: text('Centre', '居中'), justifyRight: text('Align right', '右对齐'),
        justifyFull: text('Justify', '两端对齐'), undo: text('Undo', '撤销'), redo: text('Redo', '重做')
    };

    function run(command, value) {
        editor.focus();
        document.execCommand('styleWithCSS', false, false);
        document.execCommand(command, false, value);
        updateState();
    }

    function option(select, value, label) {
        var entry = document.createElement('option');
        entry.value = value;
        entry.textContent = label;
        select.appendChild(entry);
    }

    var fontName = document.getElementById('fontName');
    fontName.title = text('Font', '字体');
    fonts.forEach(function (font) { option(fontName, font, font); });
    fontName.addEventListener('change', function () { run('fontName', fontName.value); });

    var fontSize = document.getElementById('fontSize');
    fontSize.title = text('Size', '字号');
    sizes.forEach(function (size) { option(fontSize, size[0], size[1] + ' pt'); });
    fontSize.value = '3';
    fontSize.addEventListener('change', function () { run('fontSize', fontSize.value); });

    var swatches = document.getElementById('colours');
    colours.forEach(function (colour) {
        var swatch = document.createElement('button');
        swatch.className = 'swatch';
        swatch.dataset.colour = colour;
        swatch.title = text('Colour ', '颜色 ') + colour;
        swatch.style.backgroundColor = colour;
        swatch.addEventListener('mousedown', function (event) { event.preventDefault(); });
        swatch.addEventListener('click', function () { run('foreColor', colour); });
        swatches.appendChild(swatch);
    });

    Array.prototype.forEach.call(document.querySelectorAll('button[data-command]'), function (button) {
        button.title = tips[button.dataset.command] || '';
        // Keeps the selection in the editor while the button is pressed.
        button.addEventListener('mousedown', function (event) { event.preventDefault(); });
        button.addEventListener('click', function () { run(button.dataset.command); });
    });

    function updateState() {
        ['bold', 'italic', 'underline', 'strikeThrough', 'justifyLeft', 'justifyCenter', 'justifyRight',
         'justifyFull'].forEach(function (command) {
            var button = document.getElementById(command);
            if (button)
                button.classList.toggle('active', document.queryCommandState(command));
        });
    }
    document.addEventListener('selectionchange', updateState);

    function setHtml(html) {
        editor.textContent = '';
        editor.appendChild(TessraSanitize.fragment(html));
    }

    function setRatio(ratio) {
        var value = parseFloat(ratio);
        if (value > 0 && isFinite(value))
            editor.style.zoom = String(value);
    }

    if (window.tessra) {
        window.tessra.on('setHtml', function (event) { setHtml(event.setHtml); });
        window.tessra.on('setRatio', function (event) { setRatio(event.setRatio); });
        window.tessra.on('getHtmlToJS', function () { window.tessra.invoke('getHtmlToC', editor.innerHTML); });
    }
    editor.focus();
})();
