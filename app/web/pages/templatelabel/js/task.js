// The task page: each task asks the program to do it ("doTasks": type 1 opens
// the personal centre, type 2 the task's address); the share task puts the
// address on the clipboard ("copyShareUrl").
(function () {
    'use strict';

    var site = 'https://www.tessra.cloud/';
    var tasks = [
        { name: { en: 'Complete your personal information', zh: '完善个人信息' },
          hint: { en: 'Open the personal centre', zh: '打开个人中心' },
          button: { en: 'Go', zh: '去完成' },
          run: function () { window.tessra.invoke('doTasks', { type: 1 }); } },
        { name: { en: 'Visit the Tessra website', zh: '访问 Tessra 官网' },
          hint: { en: 'Opens in your browser', zh: '在浏览器中打开' },
          button: { en: 'Visit', zh: '去看看' },
          run: function () { window.tessra.invoke('doTasks', { type: 2, url: site }); } },
        { name: { en: 'Share Tessra with a friend', zh: '分享 Tessra 给好友' },
          hint: { en: 'Copies the address to the clipboard', zh: '复制链接到剪贴板' },
          button: { en: 'Copy link', zh: '复制链接' },
          run: function () {
              window.tessra.invoke('copyShareUrl', site);
              TessraI18n.put(document.getElementById('notice'), { en: 'Link copied', zh: '链接已复制' });
          } }
    ];

    var element = TessraI18n.element;

    var main = document.getElementById('app');
    document.documentElement.lang = TessraI18n.language() === 'zh' ? 'zh-CN' : 'en';
    main.appendChild(element('h1', 'title', { en: 'Tasks', zh: '任务中心' }));
    var list = element('ul', 'tasks');
    tasks.forEach(function (task, index) {
        var item = element('li', 'task');
        var text = element('div');
        text.appendChild(element('div', 'name', task.name));
        text.appendChild(element('div', 'hint', task.hint));
        item.appendChild(text);
        var button = element('button', 'task-action', task.button);
        button.id = 'task' + index;
        button.addEventListener('click', function () {
            if (window.tessra)
                task.run();
        });
        item.appendChild(button);
        list.appendChild(item);
    });
    main.appendChild(list);
    var notice = element('p', 'notice');
    notice.id = 'notice';
    main.appendChild(notice);
})();
