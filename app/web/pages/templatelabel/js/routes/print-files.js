// "#/home/pdf-print" and "#/home/image-print": a PDF's pages or picture files
// shown a page of five at a time, printed on the chosen printer. After an
// error the list empties and Print waits for a new list.
(function () {
    'use strict';

    var element = TessraI18n.element;
    var W = TessraHomeWidgets;
    var pageSize = 5;

    var kinds = {
        pdf: {
            path: '/home/pdf-print',
            title: { en: 'PDF Print', zh: 'PDF打印' },
            listEvent: 'setImageList',
            choose: function () { TessraHome.invoke('selectPdfFile'); },
            turn: function (page) { TessraHome.invoke('getImageList', { pageNo: page, pageSize: pageSize }); },
            print: function (request) { TessraHome.invoke('startPrintPdf', request); },
            extra: [],
            buttons: [
                { id: 'choose', text: { en: 'Choose PDF', zh: '选择PDF' }, run: function (kind) { kind.choose(); } },
                { id: 'edit', text: { en: 'Edit', zh: '编辑' }, run: function () { TessraHome.invoke('pdfEdit'); } }
            ]
        },
        image: {
            path: '/home/image-print',
            title: { en: 'Image Print', zh: '图片打印' },
            listEvent: 'setImagePrintImages',
            choose: function () { TessraHome.invoke('selectImageFile', { pageNo: 1, pageSize: pageSize }); },
            turn: function (page) { TessraHome.invoke('getPreviewImageList', { pageNo: page, pageSize: pageSize }); },
            print: function (request) { TessraHome.invoke('startPrintImage', request); },
            extra: [{ key: 'rotate', label: { en: 'Rotate (°)', zh: '旋转 (°)' }, value: 0 }],
            buttons: [
                { id: 'choose', text: { en: 'Choose pictures', zh: '选择图片' }, run: function (kind) { kind.choose(); } },
                { id: 'append', text: { en: 'Add', zh: '添加' },
                  run: function () { TessraHome.invoke('appendImageFile'); } },
                { id: 'clear', text: { en: 'Clear', zh: '清空' },
                  run: function (kind, view) { TessraHome.invoke('clearImageFile'); view.empty(); } }
            ]
        }
    };

    var errors = {
        1: { en: 'The file cannot be read.', zh: '文件无法读取。' },
        3: { en: 'The PDF is protected by a password.', zh: 'PDF 受密码保护。' }
    };

    function render(kind, main) {
        var box = W.section(main, 'print-files', kind.title);
        var view = { page: 1, total: 0 };
        var tools = element('div', 'tool-row');
        box.appendChild(tools);
        var status = element('p', 'status');
        status.id = 'status';
        var list = W.pictures('pictures');
        var pager = W.pager('pager', function (page) { view.page = page; kind.turn(page); });
        var printButton;

        view.empty = function () {
            view.total = 0;
            list.show([]);
            pager.show(1, 0, pageSize);
            printButton.disabled = true;
            box.dataset.total = '0';
        };
        kind.buttons.forEach(function (entry) {
            tools.appendChild(W.button(entry.id, entry.text, function () { entry.run(kind, view); }));
        });
        W.printerChoice(box);
        var request = W.printSettings(box, 'print', kind.extra);
        printButton = W.button('print', { en: 'Print', zh: '打印' }, function () {
            printButton.disabled = true;
            TessraI18n.put(status, { en: 'Printing…', zh: '正在打印…' });
            kind.print(request());
        });
        box.appendChild(printButton);
        box.appendChild(status);
        box.appendChild(pager);
        box.appendChild(list);
        view.empty();

        TessraHome.listen(kind.listEvent, function (text) {
            var reply = TessraHome.parsed(text) || { error: 1 };
            if (reply.error !== undefined) {
                view.empty();
                TessraI18n.put(status, errors[reply.error] || errors[1]);
                return;
            }
            if (reply.isNew !== 1)
                view.page = 1;
            view.total = reply.total;
            box.dataset.total = String(reply.total);
            list.show(reply.list || []);
            pager.show(view.page, reply.total, pageSize);
            printButton.disabled = reply.total === 0;
            status.textContent = '';
        });
        TessraHome.listen('parsePdfing', function () {
            TessraI18n.put(status, { en: 'Reading the PDF…', zh: '正在解析PDF…' });
        });
        TessraHome.listen('pdfCropStatus', function (text) {
            var message = TessraHome.parsed(text) || {};
            box.dataset.cropping = String(message.status);
            TessraI18n.put(status, message.status === 1 ? { en: 'Cutting the pages…', zh: '正在裁剪…' }
                                                         : { en: 'The pages are cut.', zh: '裁剪完成。' });
        });
        TessraHome.listen('cancelSelect', function () { status.textContent = ''; });
        TessraHome.listen('printStatus', function () {
            printButton.disabled = view.total === 0;
            TessraI18n.put(status, { en: 'The print has ended.', zh: '打印结束。' });
            box.dataset.printed = String((parseInt(box.dataset.printed || '0', 10)) + 1);
        });
    }

    Object.keys(kinds).forEach(function (name) {
        var kind = kinds[name];
        TessraRouter.add(kind.path, { title: kind.title, render: function (main) { render(kind, main); } });
    });
})();
