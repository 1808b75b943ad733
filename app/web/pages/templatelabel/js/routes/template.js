// "#/home/template": our own templates, from the list the build made.
(function () {
    'use strict';

    var element = TessraI18n.element;

    function card(template) {
        var item = element('li', 'template');
        item.dataset.file = template.file;
        var picture = element('img', 'template-picture');
        picture.src = template.thumbnail;
        item.appendChild(picture);
        item.appendChild(element('div', 'template-name', template.name));
        var size = element('div', 'template-size');
        size.textContent = template.width + ' × ' + template.height + ' mm';
        item.appendChild(size);
        item.addEventListener('click', function () {
            TessraHome.invoke('openCloudTemplate',
                { file: template.file, id: template.file, name: TessraI18n.text(template.name) });
        });
        return item;
    }

    function render(main) {
        var box = TessraHomeWidgets.section(main, 'templates', { en: 'Public Template', zh: '公共模板' });
        var list = element('ul', 'templates');
        list.id = 'template-list';
        (window.TessraTemplates || []).forEach(function (template) { list.appendChild(card(template)); });
        box.appendChild(list);
    }

    TessraRouter.add('/home/template', { title: { en: 'Public Template', zh: '公共模板' }, render: render });
})();
