// "#/home/recent-use": My Label. The recent list (query "100", then every
// "setRecord"), a quick label of a chosen size, and the cloud sections, which
// tell a signed-out user that signing in is not available.
(function () {
    'use strict';

    var element = TessraI18n.element;
    var W = TessraHomeWidgets;
    var mmPerInch = 25.4;

    function notice(text) {
        TessraI18n.put(document.getElementById('recent-notice'), text);
    }

    function entryButton(entry, className, text, run) {
        var node = element('button', 'entry-button ' + className, text);
        node.type = 'button';
        node.addEventListener('click', function () { run(entry); });
        return node;
    }

    function rename(entry, item) {
        var editor = element('div', 'rename');
        var input = element('input', 'rename-input');
        input.value = entry.title || '';
        editor.appendChild(input);
        editor.appendChild(entryButton(entry, 'rename-ok', { en: 'OK', zh: '确定' }, function () {
            // A document open in the designer keeps its name.
            TessraHome.query({ id: '101', file: entry.id }).then(function (open) {
                if (open === '1')
                    return '';
                return TessraHome.query({ id: '102', data: JSON.stringify({ id: entry.id, name: input.value }) });
            }).then(function (path) {
                if (!path)
                    notice({ en: 'The label was not renamed.', zh: '重命名失败。' });
            });
        }));
        item.appendChild(editor);
        input.focus();
    }

    function recentItem(entry) {
        var item = element('li', 'recent');
        item.dataset.id = entry.id || '';
        var picture = element('img', 'recent-picture');
        // A preview that does not decode leaves an empty frame, not a broken picture.
        picture.addEventListener('error', function () { picture.removeAttribute('src'); });
        if (typeof entry.image === 'string' && entry.image.indexOf('data:image/') === 0)
            picture.src = entry.image;
        item.appendChild(picture);
        var text = element('div', 'recent-text');
        var title = element('div', 'recent-title');
        title.textContent = entry.title || '';
        text.appendChild(title);
        var detail = element('div', 'recent-detail');
        detail.textContent = [entry.size || '', entry.add_time || ''].join('  ');
        text.appendChild(detail);
        item.appendChild(text);
        var actions = element('div', 'recent-actions');
        actions.appendChild(entryButton(entry, 'open', { en: 'Open', zh: '打开' }, function (e) {
            TessraHome.invoke('openRecent', { id: e.id, title: e.title });
        }));
        actions.appendChild(entryButton(entry, 'print', { en: 'Print', zh: '打印' }, function (e) {
            TessraHome.invoke('printNowLocal', { id: e.id, name: e.title, file: e.file });
        }));
        actions.appendChild(entryButton(entry, 'rename', { en: 'Rename', zh: '重命名' }, function (e) {
            rename(e, item);
        }));
        actions.appendChild(entryButton(entry, 'folder', { en: 'Folder', zh: '文件夹' }, function (e) {
            TessraHome.invoke('openFilePath', e.id);
        }));
        actions.appendChild(entryButton(entry, 'delete', { en: 'Delete', zh: '删除' }, function (e) {
            TessraHome.invoke('deleteLabel', e.id);
        }));
        item.appendChild(actions);
        return item;
    }

    function showRecent(text) {
        var list = document.getElementById('recent-list');
        var entries = TessraHome.parsed(text);
        list.textContent = '';
        if (!Array.isArray(entries) || entries.length === 0) {
            list.appendChild(element('li', 'empty', { en: 'No recent labels', zh: '暂无最近使用的标签' }));
            return;
        }
        entries.forEach(function (entry) { list.appendChild(recentItem(entry)); });
    }

    function quickLabel(main) {
        var box = W.section(main, 'quick', { en: 'Quick label', zh: '快速新建' });
        var inches = TessraHome.unit() === 'in';
        var unit = inches ? ' (in)' : ' (mm)';
        var row = element('div', 'quick-row');
        row.appendChild(W.numberField('quick-width', { en: 'Width' + unit, zh: '宽' + unit }, inches ? 2 : 50));
        row.appendChild(W.numberField('quick-height', { en: 'Height' + unit, zh: '高' + unit }, inches ? 1 : 30));
        row.appendChild(W.numberField('quick-column', { en: 'Columns', zh: '列数' }, 1));
        row.appendChild(W.button('quick-create', { en: 'Create', zh: '新建' }, function () {
            var factor = inches ? mmPerInch : 1;
            TessraHome.invoke('quicklyCreate', {
                width: parseFloat(document.getElementById('quick-width').value) * factor,
                height: parseFloat(document.getElementById('quick-height').value) * factor,
                column: W.valueOf('quick-column')
            });
        }));
        box.appendChild(row);
    }

    function entryNames(text) {
        var reply = TessraHome.parsed(text) || {};
        var data = reply.data !== undefined ? reply.data : reply;
        var list = Array.isArray(data) ? data : (data && Array.isArray(data.list) ? data.list : []);
        return list;
    }

    function cloudList(id, text, openMethod) {
        var list = document.getElementById(id);
        list.textContent = '';
        entryNames(text).forEach(function (entry) {
            var item = element('li', 'cloud-entry');
            item.textContent = entry.name || entry.fileName || entry.folderName || '';
            item.addEventListener('click', function () { TessraHome.invoke(openMethod, entry); });
            list.appendChild(item);
        });
    }

    // This version signs no one in: the section says so instead of offering
    // a button that could not work.
    function invitation(box) {
        var invite = element('div', 'sign-in');
        invite.appendChild(element('p', 'sign-in-text', {
            en: 'Signing in is not available in this version, so cloud labels and sharing are not either.',
            zh: '此版本暂不支持登录，云端标签与共享均不可用。'
        }));
        box.appendChild(invite);
    }

    function cloudSections(main) {
        var cloud = W.section(main, 'my-cloud', { en: 'My Cloud', zh: '我的云端' });
        var shared = W.section(main, 'shared', { en: 'Shared', zh: '共享' });
        TessraHome.listen('setTokenCode', function (text) {
            var session = TessraHome.parsed(text) || {};
            [cloud, shared].forEach(function (box) {
                while (box.childNodes.length > 1)
                    box.removeChild(box.lastChild);
            });
            if (!session.token) {
                invitation(cloud);
                invitation(shared);
                return;
            }
            [[cloud, 'cloud-list'], [shared, 'shared-list']].forEach(function (pair) {
                var list = element('ul', 'cloud-list');
                list.id = pair[1];
                pair[0].appendChild(list);
            });
            TessraHome.invoke('getMycloudData', { folderType: 1, fatherId: 0, sequence: 0 });
            TessraHome.invoke('getMySharedList', { projectId: 0, folderId: 0, fileType: 1, shareType: 1 });
        });
        TessraHome.listen('setMycloudData', function (text) { cloudList('cloud-list', text, 'openFile'); });
        TessraHome.listen('setMySharedList', function (text) { cloudList('shared-list', text, 'openFileShare'); });
        TessraHome.invoke('getTokenCode');
    }

    function render(main) {
        var recent = W.section(main, 'recent', { en: 'Recent labels', zh: '最近使用' });
        recent.appendChild(W.button('recent-clear', { en: 'Clear', zh: '清空' }, function () {
            TessraHome.invoke('clearLabel');
        }));
        var list = element('ul', 'recent-list');
        list.id = 'recent-list';
        recent.appendChild(list);
        var note = element('p', 'notice');
        note.id = 'recent-notice';
        recent.appendChild(note);
        TessraHome.listen('setRecord', showRecent);
        TessraHome.query({ id: '100' }).then(showRecent, function () {});
        quickLabel(main);
        cloudSections(main);
    }

    TessraRouter.add('/home/recent-use', { title: { en: 'My Label', zh: '我的标签' }, render: render });
})();
