// The icon picker: a click asks the program to place the picture ("getImg"),
// a drag hands it over ("getImgDrag") and carries its location as text, so
// the label where it is dropped takes it. Language: "type" 0 is Chinese.
(function () {
    'use strict';

    var chinese = new URLSearchParams(window.location.search).get('type') === '0';
    function text(entry) { return chinese ? entry.zh : entry.en; }

    document.documentElement.lang = chinese ? 'zh-CN' : 'en';
    document.getElementById('title').textContent = text({ en: 'Icons', zh: '图标' });
    document.getElementById('hint').textContent =
        text({ en: 'Click an icon, then click the label; or drag it onto the label.',
               zh: '单击图标后单击标签，或将图标拖到标签上。' });

    function invoke(method, file) {
        if (window.tessra)
            window.tessra.invoke(method, file);
    }

    var list = document.getElementById('icons');
    TessraIcons.forEach(function (icon) {
        var item = document.createElement('li');
        item.className = 'icon';
        item.title = text(icon);
        var picture = document.createElement('img');
        picture.src = 'iconImages/' + icon.file;
        picture.alt = text(icon);
        picture.draggable = true;
        picture.dataset.file = icon.file;
        item.appendChild(picture);
        item.addEventListener('click', function () { invoke('getImg', icon.file); });
        picture.addEventListener('dragstart', function (event) {
            var location = new URL('iconImages/' + icon.file, window.location.href).href;
            event.dataTransfer.setData('text/uri-list', location);
            event.dataTransfer.setData('text/plain', location);
            event.dataTransfer.effectAllowed = 'copy';
            invoke('getImgDrag', icon.file);
        });
        list.appendChild(item);
    });
})();
