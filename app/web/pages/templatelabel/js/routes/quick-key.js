// "#/quick-key": the shortcut list of the label window.
(function () {
    'use strict';

    var element = TessraI18n.element;

    function keyCaps(keys) {
        var cell = element('td', 'keys');
        // "Ctrl++" is Ctrl and +: split on the joining plus signs only.
        keys.split(/\+(?=.)/).forEach(function (part, index) {
            if (index > 0)
                cell.appendChild(element('span', 'joiner', { en: '+', zh: '+' }));
            var cap = element('kbd');
            cap.textContent = part;
            cell.appendChild(cap);
        });
        return cell;
    }

    function render(main) {
        main.appendChild(element('h1', 'title', { en: 'Keyboard shortcuts', zh: '快捷键' }));
        var sections = element('div', 'shortcut-groups');
        TessraShortcuts.forEach(function (group) {
            var section = element('section', 'shortcut-group');
            section.appendChild(element('h2', null, group.group));
            var table = element('table', 'shortcuts');
            group.rows.forEach(function (row) {
                var line = element('tr', 'shortcut');
                line.dataset.keys = row.keys;
                line.appendChild(element('td', 'action', row));
                line.appendChild(keyCaps(row.keys));
                table.appendChild(line);
            });
            section.appendChild(table);
            sections.appendChild(section);
        });
        main.appendChild(sections);
    }

    TessraRouter.add('/quick-key', { title: { en: 'Keyboard shortcuts', zh: '快捷键' }, render: render });
    TessraRouter.setDefault('/quick-key');
})();
