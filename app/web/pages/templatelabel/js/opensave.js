// The cloud open and save page. It pulls its settings ("getDataStatus" ->
// "setDataStatus") and the session ("getTokenCode" -> "setTokenCode") once
// loaded, lists a folder of the own cloud or of a shared project, and hands the
// user's choice back: "saveFile", "openFile", "openUploadShareFiles", "cancel",
// "loginPressed". Everything the server sends is put in as text.
(function () {
    'use strict';

    var T = {
        up: { en: 'Up', zh: '返回上级' },
        root: { en: 'My Document', zh: '我的文档' },
        newFolder: { en: 'New folder', zh: '新建文件夹' },
        folderName: { en: 'New folder', zh: '新建文件夹' },
        signIn: { en: 'Sign in', zh: '登录' },
        signedOut: { en: 'Sign in to use your cloud documents.', zh: '登录后使用云文档。' },
        name: { en: 'File name:', zh: '文件名：' },
        save: { en: 'Save', zh: '保存' },
        open: { en: 'Open', zh: '打开' },
        choose: { en: 'Choose', zh: '选择' },
        cancel: { en: 'Cancel', zh: '取消' },
        failed: { en: 'The request failed: ', zh: '请求失败：' },
        empty: { en: 'This folder is empty.', zh: '此文件夹为空。' }
    };

    var state = {
        settings: { openSaveType: 0, showFileType: 1, shareUploadType: 0, projectId: 0, shareType: 0, fileName: '' },
        signedIn: false,
        loading: false,
        path: [{ id: 0, name: null }],
        entries: [],
        selected: []
    };

    var $ = function (id) { return document.getElementById(id); };
    var put = TessraI18n.put;

    function invoke() {
        if (window.tessra)
            window.tessra.invoke.apply(null, arguments);
    }

    function folderId() {
        return state.path[state.path.length - 1].id;
    }

    function sharedProject() {
        return state.settings.projectId > 0;
    }

    function multiple() {
        return state.settings.openSaveType === 1 && state.settings.shareUploadType === 1;
    }

    function notice(entry, extra) {
        $('notice').textContent = entry ? TessraI18n.text(entry) + (extra || '') : '';
    }

    function parse(text) {
        try {
            return JSON.parse(text);
        } catch (error) {
            return null;
        }
    }

    // A listing's entries, whatever the reply calls them.
    function entriesOf(reply) {
        var data = reply && reply.data;
        if (Array.isArray(data))
            return data;
        if (!data || typeof data !== 'object')
            return [];
        var lists = ['folders', 'folderList', 'files', 'fileList', 'list', 'records'];
        var all = [];
        lists.forEach(function (key) {
            if (Array.isArray(data[key]))
                all = all.concat(data[key].map(function (entry) {
                    if (key.indexOf('folder') === 0 && entry.isFolder === undefined)
                        entry.isFolder = true;
                    return entry;
                }));
        });
        return all;
    }

    function isFolder(entry) {
        return entry.isFolder === true || entry.fileType === 0 || entry.folderName !== undefined;
    }

    function nameOf(entry) {
        return entry.folderName || entry.name || entry.fileName || '';
    }

    function refresh() {
        state.selected = [];
        state.loading = state.signedIn;
        render();
        if (!state.signedIn)
            return;
        var settings = state.settings;
        if (sharedProject()) {
            invoke('getMySharedList', { projectId: settings.projectId, folderId: folderId(),
                                        fileType: settings.showFileType, shareType: settings.shareType,
                                        searchKey: '' });
        } else {
            invoke('getMycloudData', { folderType: settings.showFileType, fatherId: folderId(), sequence: 0,
                                       searchKey: '' });
        }
    }

    function render() {
        var list = $('entries');
        while (list.firstChild)
            list.removeChild(list.firstChild);
        $('signIn').hidden = state.signedIn;
        $('newFolder').disabled = !state.signedIn;
        $('up').disabled = state.path.length < 2;
        var here = state.path[state.path.length - 1];
        if (here.name === null)
            put($('place'), T.root);
        else
            $('place').textContent = here.name;
        if (!state.signedIn) {
            notice(T.signedOut);
            return;
        }
        notice(state.loading || state.entries.length ? null : T.empty);
        state.entries.forEach(function (entry) {
            var item = TessraI18n.element('li', isFolder(entry) ? 'folder' : 'file');
            var name = TessraI18n.element('span', 'name');
            name.textContent = nameOf(entry);
            item.appendChild(name);
            item.addEventListener('click', function () { select(entry, item); });
            item.addEventListener('dblclick', function () { activate(entry); });
            list.appendChild(item);
        });
    }

    function select(entry, item) {
        if (isFolder(entry))
            return;
        if (!multiple()) {
            state.selected = [];
            Array.prototype.forEach.call(document.querySelectorAll('.entries li.selected'), function (node) {
                node.classList.remove('selected');
            });
        }
        var at = state.selected.indexOf(entry);
        if (at >= 0) {
            state.selected.splice(at, 1);
            item.classList.remove('selected');
        } else {
            state.selected.push(entry);
            item.classList.add('selected');
        }
        if (state.settings.openSaveType === 0)
            $('name').value = nameOf(entry);
    }

    function activate(entry) {
        if (isFolder(entry)) {
            state.path.push({ id: entry.id, name: nameOf(entry) });
            refresh();
        } else if (state.settings.openSaveType === 1 && !multiple()) {
            invoke('openFile', entry);
        }
    }

    function confirm() {
        var settings = state.settings;
        if (settings.openSaveType === 0) {
            invoke('saveFile', { fatherId: String(folderId()), fileName: $('name').value });
        } else if (multiple()) {
            invoke('openUploadShareFiles', JSON.stringify(state.selected));
        } else if (state.selected.length === 1) {
            invoke('openFile', state.selected[0]);
        }
    }

    function applySettings(text) {
        var settings = parse(text);
        if (!settings || typeof settings !== 'object')
            return;
        state.settings = settings;
        state.path = [{ id: 0, name: null }];
        var saving = settings.openSaveType === 0;
        $('name').hidden = !saving;
        $('nameLabel').hidden = !saving;
        $('name').value = saving ? (settings.fileName || '') : '';
        put($('confirm'), saving ? T.save : (multiple() ? T.choose : T.open));
        refresh();
    }

    function listingReply(text) {
        var reply = parse(text);
        state.loading = false;
        if (!reply || reply.code !== 100) {
            state.entries = [];
            render();
            notice(T.failed, reply && reply.code !== undefined ? String(reply.code) : '');
            return;
        }
        state.entries = entriesOf(reply);
        render();
    }

    function on(name, handler) {
        if (window.tessra)
            window.tessra.on(name, function (event) { handler(event[name]); });
    }

    put($('up'), T.up);
    put($('newFolder'), T.newFolder);
    put($('signIn'), T.signIn);
    put($('nameLabel'), T.name);
    put($('confirm'), T.save);
    put($('cancel'), T.cancel);
    document.documentElement.lang = TessraI18n.language() === 'zh' ? 'zh-CN' : 'en';

    $('up').addEventListener('click', function () {
        if (state.path.length > 1) {
            state.path.pop();
            refresh();
        }
    });
    $('newFolder').addEventListener('click', function () {
        var name = TessraI18n.text(T.folderName);
        if (sharedProject())
            invoke('createNewFolderShare', { projectId: state.settings.projectId, folderId: folderId(),
                                             newFolderName: name, fileType: state.settings.showFileType,
                                             shareType: state.settings.shareType });
        else
            invoke('createNewFolder', { folderType: state.settings.showFileType, fatherId: folderId(),
                                        newFolderName: name });
    });
    $('signIn').addEventListener('click', function () { invoke('loginPressed'); });
    $('confirm').addEventListener('click', confirm);
    $('cancel').addEventListener('click', function () { invoke('cancel'); });

    on('setDataStatus', applySettings);
    on('setTokenCode', function (text) {
        var session = parse(text) || {};
        var signedIn = !!(session.token && session.code);
        var changed = signedIn !== state.signedIn;
        state.signedIn = signedIn;
        if (!signedIn)
            state.entries = [];
        if (changed)
            refresh();
        else
            render();
    });
    on('setMycloudData', listingReply);
    on('setMySharedList', listingReply);
    on('setMycloudCreateFolderData', refresh);
    on('setMyshareCreateFolderData', refresh);
    on('setRenameFolderOrFileData', refresh);
    on('setDeleteFolderOrFileData', refresh);
    on('setMyCloudDataUpdate', refresh);
    on('reload', refresh);

    render();
    invoke('getTokenCode');
    invoke('getDataStatus');

    // For tests and the program's own scripts: the page's state as text.
    window.openSavePage = {
        state: function () { return JSON.stringify(state); },
        setName: function (name) { $('name').value = name; },
        confirm: confirm
    };
})();
