// Parts the home routes share: a titled section, a labelled number field, a
// pager, the printer choice and the print settings.
var TessraHomeWidgets = (function () {
    'use strict';

    var element = TessraI18n.element;

    function section(main, id, title) {
        var box = element('section', 'home-section');
        box.id = id;
        box.appendChild(element('h2', 'section-title', title));
        main.appendChild(box);
        return box;
    }

    function button(id, text, run) {
        var node = element('button', 'home-button', text);
        node.id = id;
        node.type = 'button';
        node.addEventListener('click', run);
        return node;
    }

    function numberField(id, label, value) {
        var field = element('label', 'field');
        field.appendChild(element('span', 'field-label', label));
        var input = element('input');
        input.id = id;
        input.type = 'number';
        input.value = String(value);
        field.appendChild(input);
        return field;
    }

    function valueOf(id) {
        var value = parseInt(document.getElementById(id).value, 10);
        return isNaN(value) ? 0 : value;
    }

    // "Page n of m" with previous and next; turn(page) asks for a page.
    function pager(id, turn) {
        var bar = element('div', 'pager');
        bar.id = id;
        var state = { page: 1, pages: 1 };
        var back = button(id + '-back', { en: 'Previous', zh: '上一页' }, function () {
            if (state.page > 1)
                turn(state.page - 1);
        });
        var label = element('span', 'pager-label');
        var next = button(id + '-next', { en: 'Next', zh: '下一页' }, function () {
            if (state.page < state.pages)
                turn(state.page + 1);
        });
        bar.appendChild(back);
        bar.appendChild(label);
        bar.appendChild(next);
        bar.show = function (page, total, size) {
            state.page = page;
            state.pages = Math.max(1, Math.ceil(total / size));
            label.textContent = page + ' / ' + state.pages;
            back.disabled = page <= 1;
            next.disabled = page >= state.pages;
        };
        bar.show(1, 0, 5);
        return bar;
    }

    // A USB printer is marked as one, unless its name, the device's own
    // description, already ends so.
    function printerLabel(printer) {
        var marked = /\(USB\)\s*$/i.test(printer.name);
        return printer.name + (printer.type === 1 && !marked ? ' (USB)' : '');
    }

    // The printer list ("setPrintList"), the choice ("changeCurrentPrint")
    // and the current printer's settings ("setPrintPdf").
    function printerChoice(box) {
        var row = element('div', 'printer-row');
        row.appendChild(element('span', 'field-label', { en: 'Printer', zh: '打印机' }));
        var select = element('select');
        select.id = 'printer';
        row.appendChild(select);
        row.appendChild(button('printer-settings', { en: 'Settings', zh: '设置' }, function () {
            TessraHome.invoke('setPrintPdf');
        }));
        box.appendChild(row);
        select.addEventListener('change', function () {
            var option = select.options[select.selectedIndex];
            TessraHome.invoke('changeCurrentPrint', { name: option.dataset.name, index: select.selectedIndex });
        });
        TessraHome.listen('setPrintList', function (text) {
            var printers = TessraHome.parsed(text) || [];
            select.textContent = '';
            printers.forEach(function (printer, index) {
                var option = element('option');
                option.value = String(index);
                option.dataset.name = printer.name;
                option.dataset.type = String(printer.type);
                option.textContent = printerLabel(printer);
                option.selected = printer.isDefault === 1;
                select.appendChild(option);
            });
        });
        TessraHome.invoke('getPrintList');
    }

    // The label and range fields a PDF or picture print takes, by request key.
    var printFields = [
        { key: 'paperWidth', label: { en: 'Width (mm)', zh: '宽 (mm)' }, value: 40 },
        { key: 'paperHeight', label: { en: 'Height (mm)', zh: '高 (mm)' }, value: 30 },
        { key: 'colsNum', label: { en: 'Columns', zh: '列数' }, value: 1 },
        { key: 'colsMargin', label: { en: 'Column gap (mm)', zh: '列间距 (mm)' }, value: 2 },
        { key: 'minNum', label: { en: 'From', zh: '起始' }, value: 1 },
        { key: 'maxNum', label: { en: 'To', zh: '结束' }, value: 1 },
        { key: 'printNum', label: { en: 'Copies', zh: '份数' }, value: 1 }
    ];

    function printSettings(box, prefix, extra) {
        var form = element('div', 'print-settings');
        printFields.concat(extra || []).forEach(function (field) {
            form.appendChild(numberField(prefix + '-' + field.key, field.label, field.value));
        });
        var fit = element('label', 'field');
        fit.appendChild(element('span', 'field-label', { en: 'Picture', zh: '图片' }));
        var type = element('select');
        type.id = prefix + '-imageType';
        [{ en: 'Fit', zh: '适应' }, { en: 'Stretch', zh: '拉伸' }].forEach(function (entry, index) {
            var option = element('option', null, entry);
            option.value = String(index);
            type.appendChild(option);
        });
        fit.appendChild(type);
        form.appendChild(fit);
        box.appendChild(form);
        return function request() {
            var values = {};
            printFields.concat(extra || []).forEach(function (field) {
                values[field.key] = valueOf(prefix + '-' + field.key);
            });
            values.imageType = parseInt(type.value, 10) || 0;
            return values;
        };
    }

    function pictures(id) {
        var list = element('div', 'pictures');
        list.id = id;
        list.show = function (texts) {
            list.textContent = '';
            texts.forEach(function (text) {
                var picture = element('img', 'picture');
                picture.src = 'data:image/png;base64,' + text;
                list.appendChild(picture);
            });
        };
        return list;
    }

    return {
        section: section, button: button, numberField: numberField, valueOf: valueOf,
        pager: pager, printerChoice: printerChoice, printSettings: printSettings, pictures: pictures
    };
})();
