// The label window's keyboard shortcuts, as the window binds them, by group.
// Keys are written as Qt writes them (QKeySequence::PortableText).
var TessraShortcuts = [
    {
        group: { en: 'Files', zh: '文件' },
        rows: [
            { keys: 'Ctrl+N', en: 'New label', zh: '新建标签' },
            { keys: 'Ctrl+O', en: 'Open a label', zh: '打开标签' },
            { keys: 'Ctrl+S', en: 'Save the label', zh: '保存标签' },
            { keys: 'Ctrl+P', en: 'Print', zh: '打印' },
            { keys: 'Ctrl+W', en: 'Close the label', zh: '关闭标签' },
            { keys: 'Ctrl+D', en: 'Options', zh: '选项' },
            { keys: 'Ctrl+Tab', en: 'Next tab', zh: '下一个标签页' },
            { keys: 'F1', en: 'Help', zh: '帮助' }
        ]
    },
    {
        group: { en: 'Editing', zh: '编辑' },
        rows: [
            { keys: 'Ctrl+A', en: 'Select all', zh: '全选' },
            { keys: 'Ctrl+X', en: 'Cut', zh: '剪切' },
            { keys: 'Ctrl+C', en: 'Copy', zh: '复制' },
            { keys: 'Ctrl+V', en: 'Paste', zh: '粘贴' },
            { keys: 'Del', en: 'Delete', zh: '删除' },
            { keys: 'Ctrl+Z', en: 'Undo', zh: '撤销' },
            { keys: 'Ctrl+Y', en: 'Redo', zh: '重做' },
            { keys: 'Ctrl+Shift+Z', en: 'Redo', zh: '重做' },
            { keys: 'Ctrl+T', en: 'Rotate 90°', zh: '旋转90°' }
        ]
    },
    {
        group: { en: 'Text', zh: '文本' },
        rows: [
            { keys: 'Ctrl+B', en: 'Bold', zh: '加粗' },
            { keys: 'Ctrl+I', en: 'Italic', zh: '倾斜' },
            { keys: 'Ctrl+U', en: 'Underline', zh: '下划线' }
        ]
    },
    {
        group: { en: 'View', zh: '视图' },
        rows: [
            { keys: 'Ctrl+Alt+0', en: 'Fit the label to the window', zh: '适应窗口' },
            { keys: 'Ctrl++', en: 'Zoom in', zh: '放大' },
            { keys: 'Ctrl+-', en: 'Zoom out', zh: '缩小' }
        ]
    },
    {
        group: { en: 'Records', zh: '记录' },
        rows: [
            { keys: 'Ctrl+Home', en: 'First record', zh: '第一条记录' },
            { keys: 'Alt+Left', en: 'Previous record', zh: '上一条记录' },
            { keys: 'Alt+Right', en: 'Next record', zh: '下一条记录' },
            { keys: 'Ctrl+End', en: 'Last record', zh: '最后一条记录' }
        ]
    }
];
