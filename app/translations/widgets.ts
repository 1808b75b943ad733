<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ABoutWidget</name>
    <message>
        <source>About </source>
        <translation>关于 </translation>
    </message>
    <message>
        <source>Tessra</source>
        <translation>Tessra</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Software service provider:</source>
        <translation>软件服务商：</translation>
    </message>
</context>
<context>
    <name>ButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>EmptyDataWidget</name>
    <message>
        <source>No data</source>
        <translation>暂无数据</translation>
    </message>
    <message>
        <source>Add database</source>
        <translation>添加数据库</translation>
    </message>
</context>
<context>
    <name>LabelBackgroundImage</name>
    <message>
        <source>LabelBackgroundImage</source>
        <translation>标签背景图</translation>
    </message>
</context>
<context>
    <name>LoadingAnimation</name>
    <message>
        <source>LoadingAnimation</source>
        <translation>加载动画</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中…</translation>
    </message>
</context>
<context>
    <name>LoadingAnimationWidget</name>
    <message>
        <source>LoadingAnimationWidget</source>
        <translation>加载动画</translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <source>LoadingWidget</source>
        <translation>加载中</translation>
    </message>
</context>
<context>
    <name>MessageWidget</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Know</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>The content you edited has not been saved, are you sure to exit?</source>
        <translation>您编辑的内容尚未保存，确定要退出吗？</translation>
    </message>
</context>
<context>
    <name>ModifyInfoDialog</name>
    <message>
        <source>personal center</source>
        <translation>个人中心</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
</context>
<context>
    <name>MySearchBar</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
</context>
<context>
    <name>NullProWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Unselected Project</source>
        <translation>未选中对象</translation>
    </message>
    <message>
        <source>Select one or more items on the design surface</source>
        <translation>请在设计区选中一个或多个对象</translation>
    </message>
</context>
<context>
    <name>OfflineWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Network anomaly,</source>
        <translation>网络异常，</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Language:</source>
        <translation>语言：</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Preview page:</source>
        <translation>预览页面：</translation>
    </message>
    <message>
        <source>Print close</source>
        <translation>打印后关闭</translation>
    </message>
    <message>
        <source>Print not close</source>
        <translation>打印后不关闭</translation>
    </message>
    <message>
        <source>Print quantity:</source>
        <translation>打印数量：</translation>
    </message>
    <message>
        <source>Not Record</source>
        <translation>不记录</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Unit of Measurement:</source>
        <translation>度量单位：</translation>
    </message>
    <message>
        <source>Metric (mm)</source>
        <translation>公制（mm）</translation>
    </message>
    <message>
        <source>Imperial (in)</source>
        <translation>英制（in）</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SequenceFrame</name>
    <message>
        <source>SequenceFrame</source>
        <translation>序列帧</translation>
    </message>
    <message>
        <source>The task is in progress, please try again later.</source>
        <translation>任务正在进行中，请稍后再试。</translation>
    </message>
</context>
<context>
    <name>TabButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>TitleWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>New (Ctrl+N)
Create a new document</source>
        <translation>新建 (Ctrl+N)
新建一个文档</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open (Ctrl+O)
Open an existing document</source>
        <translation>打开 (Ctrl+O)
打开已有文档</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)
Save the active document</source>
        <translation>保存 (Ctrl+S)
保存当前文档</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Cut (Ctrl+X)
Cut the selection and put it on the Clipboard</source>
        <translation>剪切 (Ctrl+X)
剪切选中的对象并放到剪贴板</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy (Ctrl+C)
Copy the selection and put it on the Clipboard</source>
        <translation>复制 (Ctrl+C)
复制选中的对象并放到剪贴板</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete (Delete)
Deletes the selected object</source>
        <translation>删除 (Del)
删除选中的对象</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Paste (Ctrl+V)
Insert Clipboard contents</source>
        <translation>粘贴 (Ctrl+V)
插入剪贴板内容</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Undo (Ctrl+Z)
Undo the last action</source>
        <translation>撤销 (Ctrl+Z)
撤销上一步操作</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Redo (Ctrl+Y)
Redo the previously undone action</source>
        <translation>重做 (Ctrl+Y)
重做上一步撤销的操作</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Label Rotate</source>
        <translation>标签旋转</translation>
    </message>
    <message>
        <source>Label Rotate
Rotate the edit page view</source>
        <translation>标签旋转
旋转编辑页面视图</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>标签设置</translation>
    </message>
    <message>
        <source>Label Setup
Modify label format and change printer property</source>
        <translation>标签设置
修改标签格式和打印机属性</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适应窗口</translation>
    </message>
    <message>
        <source>Fit (Ctrl + Alt + &quot;0&quot;)
Scale label area to fit in window view area</source>
        <translation>适应窗口 (Ctrl+Alt+0)
缩放标签区域以适应窗口</translation>
    </message>
    <message>
        <source>Ctrl+Alt+0</source>
        <translation>Ctrl+Alt+0</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom Out (Ctrl -)
Reduce diplay area</source>
        <translation>缩小 (Ctrl -)
缩小显示区域</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom In (Ctrl +)
Enlarge diplay area</source>
        <translation>放大 (Ctrl +)
放大显示区域</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Refresh
Refresh database</source>
        <translation>刷新
刷新数据库</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>数据库</translation>
    </message>
    <message>
        <source>Database
Select database use in the label</source>
        <translation>数据库
选择标签使用的数据库</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一条</translation>
    </message>
    <message>
        <source>Previous (ALT+LEFT)
Move to previous record</source>
        <translation>上一条 (Alt+Left)
移到上一条记录</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一条</translation>
    </message>
    <message>
        <source>Next (ALT+RIGHT)
Move to next record</source>
        <translation>下一条 (Alt+Right)
移到下一条记录</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一条</translation>
    </message>
    <message>
        <source>First (Ctrl+Home)
Move to first record</source>
        <translation>第一条 (Ctrl+Home)
移到第一条记录</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最后一条</translation>
    </message>
    <message>
        <source>Last (Ctrl+End)
Move to last record</source>
        <translation>最后一条 (Ctrl+End)
移到最后一条记录</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Print (Ctrl+P)
Print the active document</source>
        <translation>打印 (Ctrl+P)
打印当前文档</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
</context>
<context>
    <name>VCustomButton</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
</TS>
