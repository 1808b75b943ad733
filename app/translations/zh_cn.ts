<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HostWidget</name>
    <message>
        <source>Tessra</source>
        <translation>Tessra</translation>
    </message>
    <message>
        <source>Label design</source>
        <translation>标签设计</translation>
    </message>
</context>
<context>
    <name>ImageHelper</name>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>Top Align</source>
        <translation>顶端对齐</translation>
    </message>
    <message>
        <source>Bottom Align</source>
        <translation>底端对齐</translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Right Align</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Vertical Align</source>
        <translation>垂直居中</translation>
    </message>
    <message>
        <source>Horizontal Align</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <source>Horizontal Equal</source>
        <translation>水平等距</translation>
    </message>
    <message>
        <source>Vertical Equal</source>
        <translation>垂直等距</translation>
    </message>
    <message>
        <source>Move To Front</source>
        <translation>上移一层</translation>
    </message>
    <message>
        <source>Move To Next</source>
        <translation>下移一层</translation>
    </message>
    <message>
        <source>Move To Top</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Move To Bottom</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组合</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>取消组合</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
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
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>标签设置</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适应窗口</translation>
    </message>
    <message>
        <source>Ctrl+ALT+0</source>
        <translation>Ctrl+ALT+0</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>拆分</translation>
    </message>
    <message>
        <source>ClearContents</source>
        <translation>清除内容</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角形</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>向左旋转</translation>
    </message>
    <message>
        <source>Rotate 180</source>
        <translation>旋转180度</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>向右旋转</translation>
    </message>
</context>
<context>
    <name>KeySetWidget</name>
    <message>
        <source>KeySetWidget</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快捷键</translation>
    </message>
</context>
<context>
    <name>OEMManager</name>
    <message>
        <source>Tessra</source>
        <translation>Tessra</translation>
    </message>
    <message>
        <source>Tessra Labs Ltd.</source>
        <translation>Tessra 实验室有限公司</translation>
    </message>
    <message>
        <source>Tessra Labs</source>
        <translation>Tessra 实验室</translation>
    </message>
</context>
<context>
    <name>OpenUrlService</name>
    <message>
        <source>The corresponding program was not found to open this service.</source>
        <translation>未找到可打开此服务的相应程序。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tessra label designer, by %1.</source>
        <translation>Tessra 标签设计软件，%1 出品。</translation>
    </message>
</context>
</TS>
