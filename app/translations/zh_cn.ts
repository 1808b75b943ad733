<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AddButtonWidget</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>BannerPromptWidget</name>
    <message>
        <source>BannerPromptWidget</source>
        <translation>通知横幅</translation>
    </message>
</context>
<context>
    <name>BarcodeItem</name>
    <message>
        <source>The content cannot be encoded</source>
        <translation>该内容无法编码</translation>
    </message>
    <message>
        <source>Chinese characters and line breaks cannot be encoded</source>
        <translation>汉字和换行符无法编码</translation>
    </message>
    <message>
        <source>Code 128 cannot carry this content</source>
        <translation>Code 128 无法承载此内容</translation>
    </message>
    <message>
        <source>Code 39 carries only digits, letters, space and - . $ / + % *</source>
        <translation>Code 39 只能承载数字、字母、空格和 - . $ / + % *</translation>
    </message>
    <message>
        <source>Code 39 cannot carry this content</source>
        <translation>Code 39 无法承载此内容</translation>
    </message>
    <message>
        <source>ITF-14 carries only digits</source>
        <translation>ITF-14 只能承载数字</translation>
    </message>
    <message>
        <source>Code 93 carries only digits, letters, space and - . $ / + % *</source>
        <translation>Code 93 只能承载数字、字母、空格和 - . $ / + % *</translation>
    </message>
    <message>
        <source>Invalid content: %1</source>
        <translation>内容无效：%1</translation>
    </message>
</context>
<context>
    <name>BluetoothCauseWidget</name>
    <message>
        <source>Make sure the printer is turned on (long press the Power button)</source>
        <translation>请确认打印机已开机（长按电源键）</translation>
    </message>
    <message>
        <source>A flashing blue light means that the printer is turned on</source>
        <translation>蓝灯闪烁表示打印机已开机</translation>
    </message>
    <message>
        <source>Make sure the printer is not connected to other apps</source>
        <translation>请确认打印机未连接其他应用</translation>
    </message>
    <message>
        <source>Disconnect the printer from other apps</source>
        <translation>请断开打印机与其他应用的连接</translation>
    </message>
    <message>
        <source>Make sure the printer is near your computer</source>
        <translation>请确认打印机在电脑附近</translation>
    </message>
    <message>
        <source>Keep your printer and phone within 3m</source>
        <translation>请将打印机与电脑保持在 3 米以内</translation>
    </message>
    <message>
        <source>Please make sure the printer is in the following status</source>
        <translation>请确认打印机处于以下状态</translation>
    </message>
    <message>
        <source>If none of this helps, restart the printer or this program, or switch Bluetooth off and on again. For more help use &quot;User feedback&quot; on the home page or write to %1.</source>
        <translation>如果以上方法都无效，请重启打印机或本程序，或关闭蓝牙后重新打开。如需更多帮助，请使用首页的“用户反馈”，或发送邮件至 %1。</translation>
    </message>
    <message>
        <source>Re-search</source>
        <translation>重新搜索</translation>
    </message>
</context>
<context>
    <name>BluetoothDialog</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>View Reason</source>
        <translation>查看原因</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>正在搜索</translation>
    </message>
    <message>
        <source>Search may take some time, please be patient</source>
        <translation>搜索可能需要一些时间，请耐心等待</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Do not close</source>
        <translation>请勿关闭</translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <source>Printer Not Found</source>
        <translation>未找到打印机</translation>
    </message>
    <message>
        <source>Printer Connection Failure</source>
        <translation>打印机连接失败</translation>
    </message>
</context>
<context>
    <name>BoundedReadDevice</name>
    <message>
        <source>a part is larger than %1 MB uncompressed</source>
        <translation>某个部件解压后超过 %1 MB</translation>
    </message>
    <message>
        <source>a part is damaged (%1)</source>
        <translation>某个部件已损坏（%1）</translation>
    </message>
</context>
<context>
    <name>CalendarWidget</name>
    <message>
        <source>CalendarWidget</source>
        <translation>日历</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>CenterTabWidget</name>
    <message>
        <source>TabWidget</source>
        <translation>标签页</translation>
    </message>
    <message>
        <source>Startup Page</source>
        <translation>首页</translation>
    </message>
</context>
<context>
    <name>CenterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>CloudFileSteps</name>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>The cloud document could not be downloaded.</source>
        <translation>云端文档无法下载。</translation>
    </message>
</context>
<context>
    <name>CloudLabelLogin</name>
    <message>
        <source>Cloud Sync</source>
        <translation>云端同步</translation>
    </message>
    <message>
        <source>Cloud Label</source>
        <translation>云端标签</translation>
    </message>
    <message>
        <source>Cloud Template</source>
        <translation>云端模板</translation>
    </message>
    <message>
        <source>Cloud Share</source>
        <translation>云端共享</translation>
    </message>
    <message>
        <source>CloudLabelLogin</source>
        <translation>云端登录</translation>
    </message>
    <message>
        <source>Log in to manage my cloud now</source>
        <translation>立即登录，管理我的云端</translation>
    </message>
</context>
<context>
    <name>CloudSaveSteps</name>
    <message>
        <source>The file name already exists.Is it covered?</source>
        <translation>文件名已存在。是否覆盖？</translation>
    </message>
    <message>
        <source>Save Fail. Do you want to save it locally?</source>
        <translation>保存失败。是否保存到本地？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The cloud storage is full, so the label was not saved to the cloud.</source>
        <translation>云存储空间已满，标签未保存到云端。</translation>
    </message>
    <message>
        <source>Your account is signed in on another device, so the label was not saved to the cloud. Please sign in again.</source>
        <translation>您的账号已在其他设备登录，标签未保存到云端。请重新登录。</translation>
    </message>
</context>
<context>
    <name>ContentWidget</name>
    <message>
        <source>Add Field</source>
        <translation>添加字段</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
</context>
<context>
    <name>ContentWidgetFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>CustomWatermarkDialog</name>
    <message>
        <source>Watermark setting</source>
        <translation>水印设置</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字号</translation>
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
        <source>Tiled</source>
        <translation>平铺</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>color select</source>
        <translation>选择颜色</translation>
    </message>
</context>
<context>
    <name>DataBaseManagement</name>
    <message>
        <source>Database</source>
        <translation>数据库</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Delete Data</source>
        <translation>删除数据</translation>
    </message>
    <message>
        <source>Check File</source>
        <translation>查看文件</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>The first line contains the field name</source>
        <translation>首行为字段名</translation>
    </message>
    <message>
        <source>Character Segmentation</source>
        <translation>分隔符</translation>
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
        <source>Sample data</source>
        <translation>示例数据</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>.txt</source>
        <translation>.txt</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>逗号</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Numerical</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Excel file(*.xlsx *.xls)</source>
        <translation>Excel 文件 (*.xlsx *.xls)</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>打开数据库</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>This file has more than %1 lines: only the first %1 are used.</source>
        <translation>此文件超过 %1 行：只使用前 %1 行。</translation>
    </message>
    <message>
        <source>Text file(*.txt *.csv)</source>
        <translation>文本文件(*.txt *.csv)</translation>
    </message>
    <message>
        <source>Failed to load database %1.</source>
        <translation>加载数据库 %1 失败。</translation>
    </message>
    <message>
        <source>Failed to load database %1: %2.</source>
        <translation>加载数据库 %1 失败：%2。</translation>
    </message>
</context>
<context>
    <name>DlgMoreType</name>
    <message>
        <source>BarCode</source>
        <translation>一维码</translation>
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
        <source>More</source>
        <translation>更多</translation>
    </message>
</context>
<context>
    <name>EanUpcEncoder</name>
    <message>
        <source>Only the digits 0 to 9 can be encoded</source>
        <translation>只能编码数字 0 到 9</translation>
    </message>
    <message>
        <source>Too many digits: at most %1</source>
        <translation>位数过多：最多 %1 位</translation>
    </message>
    <message>
        <source>The number system of UPC-E must be 0</source>
        <translation>UPC-E 的数字系统必须为 0</translation>
    </message>
    <message>
        <source>Wrong check digit %1: it must be %2</source>
        <translation>校验位 %1 错误：应为 %2</translation>
    </message>
</context>
<context>
    <name>ExcelParser</name>
    <message>
        <source>this is not an Excel 97-2003 workbook</source>
        <translation>这不是 Excel 97-2003 工作簿</translation>
    </message>
</context>
<context>
    <name>ExportFileDialog</name>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>No</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>File Name: Label Preview A1</source>
        <translation>文件名：标签预览 A1</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>共</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页</translation>
    </message>
    <message numerus="yes">
        <source>%n of the files to export already exist in this folder. Replace them?</source>
        <translation>
            <numerusform>此文件夹中已存在 %n 个要导出的文件。要替换它们吗？</numerusform>
        </translation>
    </message>
    <message>
        <source>Select save path</source>
        <translation>选择保存路径</translation>
    </message>
    <message>
        <source>The label&apos;s name cannot be used as a file name. Rename the label and try again.</source>
        <translation>标签名称不能用作文件名。请重命名标签后重试。</translation>
    </message>
    <message>
        <source>Please select the export scope.</source>
        <translation>请选择导出范围。</translation>
    </message>
    <message>
        <source>The export failed.</source>
        <translation>导出失败。</translation>
    </message>
    <message>
        <source>The export failed: there is no label to export.</source>
        <translation>导出失败：没有可导出的标签。</translation>
    </message>
    <message>
        <source>These files could not be written:</source>
        <translation>以下文件无法写入：</translation>
    </message>
    <message>
        <source>Nothing was exported. %1</source>
        <translation>未导出任何内容。%1</translation>
    </message>
</context>
<context>
    <name>FeedbackDialog</name>
    <message>
        <source>Feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>邮箱：</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>电话：</translation>
    </message>
    <message>
        <source>sales@tessra.example</source>
        <translation>sales@tessra.example</translation>
    </message>
    <message>
        <source>+1 555 0100</source>
        <translation>+1 555 0100</translation>
    </message>
</context>
<context>
    <name>FileMenuButton</name>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save Locally</source>
        <translation>保存到本地</translation>
    </message>
    <message>
        <source>Save Image(*jpg)</source>
        <translation>保存图片(*jpg)</translation>
    </message>
    <message>
        <source>Save Image(*png)</source>
        <translation>保存图片(*png)</translation>
    </message>
    <message>
        <source>Save PDF(*pdf)</source>
        <translation>保存 PDF(*pdf)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>标签设置</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>About Tessra</source>
        <translation>关于 Tessra</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Recent Open</source>
        <translation>最近打开</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
</context>
<context>
    <name>FontIconWidget</name>
    <message>
        <source>FontIconWidget</source>
        <translation>图标</translation>
    </message>
</context>
<context>
    <name>FootArrowWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>FootWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Label:No New Label</source>
        <translation>标签：未新建标签</translation>
    </message>
    <message>
        <source>Database：</source>
        <translation>数据库：</translation>
    </message>
    <message>
        <source>Location:0mm 0mm</source>
        <translation>位置：0mm 0mm</translation>
    </message>
    <message>
        <source>Printer driver not loaded</source>
        <translation>未加载打印机驱动</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>数据库：</translation>
    </message>
</context>
<context>
    <name>GraphicsScene</name>
    <message>
        <source>The object is already at the bottom level!</source>
        <translation>对象已在最底层！</translation>
    </message>
    <message>
        <source>The object is already at the top level!</source>
        <translation>对象已在最顶层！</translation>
    </message>
</context>
<context>
    <name>HelpRequestProc</name>
    <message>
        <source>The help page could not be reached.</source>
        <translation>无法打开帮助页面。</translation>
    </message>
</context>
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
    <name>ImageContenFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>ImageContent</name>
    <message>
        <source>Embed in tag</source>
        <translation>嵌入标签</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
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
        <translation>Ctrl+Alt+0</translation>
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
        <translation>旋转180°</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>向右旋转</translation>
    </message>
</context>
<context>
    <name>ImageItem</name>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>The picture %1 does not exist.</source>
        <translation>图片 %1 不存在。</translation>
    </message>
    <message>
        <source>%1 is not a picture file.</source>
        <translation>%1 不是图片文件。</translation>
    </message>
    <message>
        <source>The picture %1 cannot be opened: %2</source>
        <translation>无法打开图片 %1：%2</translation>
    </message>
    <message>
        <source>%1 is damaged or not a picture this program reads.</source>
        <translation>%1 已损坏，或不是本程序能读取的图片。</translation>
    </message>
</context>
<context>
    <name>ItemManager</name>
    <message>
        <source>Type</source>
        <translation>线型</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>线宽</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>AddOrSub</source>
        <translation>递增/递减</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Shared Field</source>
        <translation>共享字段</translation>
    </message>
    <message>
        <source>Prompt Name</source>
        <translation>提示名称</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>记忆</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Year Offset</source>
        <translation>年偏移</translation>
    </message>
    <message>
        <source>Month Offset</source>
        <translation>月偏移</translation>
    </message>
    <message>
        <source>Day Offset</source>
        <translation>日偏移</translation>
    </message>
    <message>
        <source>Hour Offset</source>
        <translation>时偏移</translation>
    </message>
    <message>
        <source>Minute Offset</source>
        <translation>分偏移</translation>
    </message>
    <message>
        <source>Second Offset</source>
        <translation>秒偏移</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation>字体样式</translation>
    </message>
    <message>
        <source>BarCode</source>
        <translation>一维码</translation>
    </message>
    <message>
        <source>QRCode</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Mark Content</source>
        <translation>标注内容</translation>
    </message>
    <message>
        <source>Additional Code</source>
        <translation>附加码</translation>
    </message>
    <message>
        <source>Additional Type</source>
        <translation>附加类型</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>圆角半径</translation>
    </message>
    <message>
        <source>Mirror Black</source>
        <translation>镜像反白</translation>
    </message>
    <message>
        <source>Char Gap</source>
        <translation>字间距</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>行间距</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>拉伸</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>文字位置</translation>
    </message>
    <message>
        <source>Position Size</source>
        <translation>位置尺寸</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>富文本</translation>
    </message>
    <message>
        <source>Tiled</source>
        <translation>平铺</translation>
    </message>
    <message>
        <source>Line Angle</source>
        <translation>线条角度</translation>
    </message>
    <message>
        <source>line Length</source>
        <translation>线条长度</translation>
    </message>
    <message>
        <source>Vertical Offset</source>
        <translation>垂直偏移</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>密度</translation>
    </message>
    <message>
        <source>Check Code</source>
        <translation>校验码</translation>
    </message>
    <message>
        <source>Bearer Bar</source>
        <translation>保护框</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>粗细</translation>
    </message>
    <message>
        <source>Quiet Zone</source>
        <translation>静区</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列数</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Correct Level</source>
        <translation>纠错等级</translation>
    </message>
    <message>
        <source>Char Encoding</source>
        <translation>编码模式</translation>
    </message>
    <message>
        <source>Mark Characters</source>
        <translation>标注字符</translation>
    </message>
    <message>
        <source>Article Landing</source>
        <translation>条码下沉</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Alphanumeric</source>
        <translation>字母数字</translation>
    </message>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>Kanji</source>
        <translation>汉字</translation>
    </message>
    <message>
        <source>No</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>实线</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>固定值</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>数据库</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Two Additional Codes</source>
        <translation>两位附加码</translation>
    </message>
    <message>
        <source>Below The BarCode</source>
        <translation>条码下方</translation>
    </message>
    <message>
        <source>Above The BarCode</source>
        <translation>条码上方</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>use</source>
        <translation>使用</translation>
    </message>
    <message>
        <source>Rectangl</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线条</translation>
    </message>
</context>
<context>
    <name>ItemProWidget</name>
    <message>
        <source>Position Size</source>
        <translation>位置尺寸</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation>字体样式</translation>
    </message>
    <message>
        <source>BarCode</source>
        <translation>一维码</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Image Adjustment</source>
        <translation>图片调整</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>富文本</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Shared fields: The Shared variables feature 
allows multiple objects to share the same 
data source substring.Enter the field name 
enter to take effect.

Prompt Name : When the label&apos;s information 
can only be determined at print time, 
use the &quot;Keyboard input&quot; name and 
request input data at print time.</source>
        <translation>共享字段：共享变量功能可让多个对象
共享同一个数据源子串。输入字段名后
按回车键生效。

提示名称：当标签的信息只能在打印时
确定时，使用“键盘输入”名称，
在打印时请求输入数据。</translation>
    </message>
    <message>
        <source>JustifyLeft</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>居中对齐</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>拉伸对齐</translation>
    </message>
    <message>
        <source>Tiled</source>
        <translation>分散对齐</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>加粗</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>倾斜</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>Mirror writing</source>
        <translation>镜像</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>反白</translation>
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
    <name>LabelEncodingCheck</name>
    <message>
        <source>Record %1</source>
        <translation>第 %1 条记录</translation>
    </message>
    <message>
        <source>Label %1</source>
        <translation>第 %1 张标签</translation>
    </message>
    <message>
        <source>%1, item %2 (%3): &quot;%4&quot; cannot be encoded. %5</source>
        <translation>%1，对象 %2（%3）：“%4”无法编码。%5</translation>
    </message>
</context>
<context>
    <name>LabelExport</name>
    <message>
        <source>The label has no picture.</source>
        <translation>标签没有图像。</translation>
    </message>
    <message>
        <source>The PDF page cannot be drawn.</source>
        <translation>无法绘制该 PDF 页面。</translation>
    </message>
</context>
<context>
    <name>LabelManageTab</name>
    <message>
        <source>LabelManageTab</source>
        <translation>标签管理页签</translation>
    </message>
</context>
<context>
    <name>LabelManager</name>
    <message>
        <source>open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>pdf file (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>No printer is chosen.</source>
        <translation>未选择打印机。</translation>
    </message>
    <message>
        <source>The printer&apos;s connection is not known.</source>
        <translation>打印机的连接方式未知。</translation>
    </message>
    <message>
        <source>The label width must be above zero.</source>
        <translation>标签宽度必须大于零。</translation>
    </message>
    <message>
        <source>The label height must be above zero.</source>
        <translation>标签高度必须大于零。</translation>
    </message>
    <message>
        <source>The number of columns must be above zero.</source>
        <translation>列数必须大于零。</translation>
    </message>
    <message>
        <source>The first picture to print must be above zero.</source>
        <translation>起始打印图片必须大于零。</translation>
    </message>
    <message>
        <source>The last picture to print comes before the first.</source>
        <translation>结束打印图片不能在起始图片之前。</translation>
    </message>
    <message>
        <source>The number of copies must be above zero.</source>
        <translation>打印份数必须大于零。</translation>
    </message>
    <message>
        <source>The folder name already exists.</source>
        <translation>文件夹名称已存在。</translation>
    </message>
    <message>
        <source>The file name already exists</source>
        <translation>文件名已存在</translation>
    </message>
    <message>
        <source>The target folder is a subfolder of the source folder.</source>
        <translation>目标文件夹是源文件夹的子文件夹。</translation>
    </message>
    <message>
        <source>The file directory cannot be empty.</source>
        <translation>文件目录不能为空。</translation>
    </message>
    <message>
        <source>The Shared project does not exist.</source>
        <translation>共享项目不存在。</translation>
    </message>
    <message>
        <source>The Shared project already exists.</source>
        <translation>共享项目已存在。</translation>
    </message>
    <message>
        <source>A sharer cannot exit a share.</source>
        <translation>共享者不能退出共享。</translation>
    </message>
    <message>
        <source>A member cannot cancel a share.</source>
        <translation>成员不能取消共享。</translation>
    </message>
    <message>
        <source>Invite members over the limit.</source>
        <translation>邀请成员数量超过上限。</translation>
    </message>
    <message>
        <source>The number of Shared items exceeds the limit.</source>
        <translation>共享项目数量超过上限。</translation>
    </message>
    <message>
        <source>Not the Shared project owner.</source>
        <translation>不是共享项目的所有者。</translation>
    </message>
    <message>
        <source>No operation permission.</source>
        <translation>没有操作权限。</translation>
    </message>
    <message>
        <source>The number of Shared cloud documents exceeds the storage limit.</source>
        <translation>共享云文档数量超过存储上限。</translation>
    </message>
    <message>
        <source>Pasting is only allowed in the same project.</source>
        <translation>只能在同一项目内粘贴。</translation>
    </message>
    <message>
        <source>TSR file</source>
        <translation>TSR 文件</translation>
    </message>
    <message>
        <source>Excel file</source>
        <translation>Excel 文件</translation>
    </message>
    <message>
        <source>Images file</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>教程</translation>
    </message>
    <message>
        <source>Shortcut key description</source>
        <translation>快捷键说明</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>LabelManager</source>
        <translation>标签管理</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>request fail, errorCode:</source>
        <translation>请求失败，错误码：</translation>
    </message>
    <message>
        <source>File does not exists.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>Select save path</source>
        <translation>选择保存路径</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Cannot upload empty file.</source>
        <translation>不能上传空文件。</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>文件太大。</translation>
    </message>
    <message>
        <source>Images File</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>Non-image files.</source>
        <translation>非图片文件。</translation>
    </message>
    <message>
        <source>Another print job is running.</source>
        <translation>另一个打印任务正在进行。</translation>
    </message>
    <message>
        <source>Please choose a PDF file first.</source>
        <translation>请先选择 PDF 文件。</translation>
    </message>
</context>
<context>
    <name>LabelManagerView</name>
    <message>
        <source>File does not exist or path error!</source>
        <translation>文件不存在或路径错误！</translation>
    </message>
</context>
<context>
    <name>LeftMenuWidget</name>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Text
Hold down the left button to move 
the mouse to create text to the label.</source>
        <translation>文本
按住鼠标左键拖动，
在标签上创建文本。</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>富文本</translation>
    </message>
    <message>
        <source>Richtext
Hold down the left button to move the 
mouse to create rich text</source>
        <translation>富文本
按住鼠标左键拖动，
创建富文本。</translation>
    </message>
    <message>
        <source>BarCode</source>
        <translation>一维码</translation>
    </message>
    <message>
        <source>Barcode
Press and hold the left button to move the mouse to create a bar code, 
and the right button to select the bar code type</source>
        <translation>一维码
按住鼠标左键拖动创建一维码，
单击右键选择一维码类型。</translation>
    </message>
    <message>
        <source>QRCode</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>QRCode
Press and hold the left button to move the mouse to create a qr code, 
and the right button to select the type of qr code.</source>
        <translation>二维码
按住鼠标左键拖动创建二维码，
单击右键选择二维码类型。</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Image
Hold down the left button to move the mouse to create images, 
attributes can replace images.</source>
        <translation>图片
按住鼠标左键拖动创建图片，
可在属性中更换图片。</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图形</translation>
    </message>
    <message>
        <source>Graph
Press and hold the left button to move the mouse to create a graph, 
and right click to select a graph type.</source>
        <translation>图形
按住鼠标左键拖动创建图形，
单击右键选择图形类型。</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>Icon
Hold down the left button to pop up a list of ICONS to select industry icons.</source>
        <translation>图标
按住鼠标左键弹出图标列表，选择行业图标。</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Table
Click the left mouse button to create a table.</source>
        <translation>表格
单击鼠标左键创建表格。</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反白</translation>
    </message>
    <message>
        <source>Reverse
Change font reverse property.</source>
        <translation>反白
更改文字的反白属性。</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Rotate
Rotate the selected object.
Right click to select rotation direction.</source>
        <translation>旋转
旋转选中的对象。
单击右键选择旋转方向。</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Align
Left-align the selected object.Right click to select alignment.</source>
        <translation>对齐
将选中的对象左对齐。单击右键选择对齐方式。</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>Layer
Move the selected layer up.Right click to select layer arrangement.</source>
        <translation>图层
将选中的对象上移一层。单击右键选择图层排列。</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>LeftTabButton</name>
    <message>
        <source>LeftTabButton</source>
        <translation>左侧标签按钮</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
</context>
<context>
    <name>LeftTabHeader</name>
    <message>
        <source>My Label</source>
        <translation>我的标签</translation>
    </message>
    <message>
        <source>Public Template</source>
        <translation>公共模板</translation>
    </message>
    <message>
        <source>PDF Print</source>
        <translation>PDF 打印</translation>
    </message>
    <message>
        <source>Image Print</source>
        <translation>图片打印</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
</context>
<context>
    <name>LeftTabItem</name>
    <message>
        <source>LeftTabItem</source>
        <translation>左侧标签项</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
</context>
<context>
    <name>ListViewToolButton</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反白</translation>
    </message>
    <message>
        <source>Not yet open, please look forward to it</source>
        <translation>暂未开放，敬请期待</translation>
    </message>
</context>
<context>
    <name>LoadUsbDevice</name>
    <message>
        <source>Default Device</source>
        <translation>默认设备</translation>
    </message>
</context>
<context>
    <name>LocationSize</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高</translation>
    </message>
</context>
<context>
    <name>MainTitleButton</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize/Restore</source>
        <translation>最大化/还原</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>帮助中心</translation>
    </message>
</context>
<context>
    <name>MainTitleWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>Startup Page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>New Label</source>
        <translation>新建标签</translation>
    </message>
    <message>
        <source>Do you want to save the </source>
        <translation>是否保存 </translation>
    </message>
    <message>
        <source> document?</source>
        <translation> 文档？</translation>
    </message>
    <message>
        <source>Printing is running. Do you want to stop printing?</source>
        <translation>正在打印。要停止打印吗？</translation>
    </message>
    <message>
        <source>Confirm to exit Tessra software?</source>
        <translation>确定退出 Tessra 软件吗？</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>标签：</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>File does not exist or path error!</source>
        <translation>文件不存在或路径错误！</translation>
    </message>
    <message>
        <source>Failed to load database.</source>
        <translation>数据库加载失败。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2</source>
        <translation>无法保存“%1”：%2</translation>
    </message>
    <message>
        <source>Save Locally</source>
        <translation>保存到本地</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>保存 PDF</translation>
    </message>
    <message>
        <source>Restart the software to take effect!</source>
        <translation>重启软件后生效！</translation>
    </message>
    <message>
        <source>Abnormal error.</source>
        <translation>发生异常错误。</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>文件名：</translation>
    </message>
    <message>
        <source>Cannot modify file temporarily without operation permission.</source>
        <translation>没有操作权限，暂时无法修改文件。</translation>
    </message>
    <message>
        <source>File already open!</source>
        <translation>文件已打开！</translation>
    </message>
    <message>
        <source>The filename cannot be empty.</source>
        <translation>文件名不能为空。</translation>
    </message>
</context>
<context>
    <name>MyCloudRequestProc</name>
    <message>
        <source>TSR file</source>
        <translation>TSR 文件</translation>
    </message>
    <message>
        <source>Excel file</source>
        <translation>Excel 文件</translation>
    </message>
    <message>
        <source>Images file</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this data?</source>
        <translation>确定要删除这些数据吗？</translation>
    </message>
    <message>
        <source>Cannot upload empty file.</source>
        <translation>不能上传空文件。</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>文件太大。</translation>
    </message>
    <message>
        <source>The file name cannot contain &apos;;&apos;.</source>
        <translation>文件名不能包含“;”。</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>The file name already exists.Is it covered?</source>
        <translation>文件名已存在，是否覆盖？</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be downloaded.</source>
        <translation>
            <numerusform>%n 个文件未能下载。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MySharedRequestProc</name>
    <message>
        <source>The file name cannot contain &apos;;&apos;.</source>
        <translation>文件名不能包含“;”。</translation>
    </message>
    <message>
        <source>The files could not be copied to the shared folder.</source>
        <translation>文件未能复制到共享文件夹。</translation>
    </message>
</context>
<context>
    <name>NewFileBuild</name>
    <message>
        <source>Label Set</source>
        <translation>标签设置</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列数</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>间距</translation>
    </message>
    <message>
        <source>Advance Setup</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Left Right</source>
        <translation>左右</translation>
    </message>
    <message>
        <source>Up Down</source>
        <translation>上下</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>圆角</translation>
    </message>
    <message>
        <source>Rect</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>New Label</source>
        <translation>新建标签</translation>
    </message>
    <message>
        <source>color select</source>
        <translation>选择颜色</translation>
    </message>
</context>
<context>
    <name>NoDbWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Unable to connect to database.</source>
        <translation>无法连接数据库。</translation>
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
    <name>ParserMessage</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>this is not an Excel workbook</source>
        <translation>这不是 Excel 工作簿</translation>
    </message>
    <message>
        <source>the sheet cannot be read</source>
        <translation>无法读取工作表</translation>
    </message>
    <message>
        <source>the file is damaged or cut short</source>
        <translation>文件已损坏或不完整</translation>
    </message>
</context>
<context>
    <name>PdfCropDialog</name>
    <message>
        <source>PDF Editing</source>
        <translation>PDF 编辑</translation>
    </message>
    <message>
        <source>The crop range is automatically applied to the entire document.</source>
        <translation>裁剪范围将自动应用于整个文档。</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Cropping</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>分割</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Transverse</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>The split range is automatically applied to the entire document.</source>
        <translation>分割范围将自动应用于整个文档。</translation>
    </message>
</context>
<context>
    <name>PdfPrinter</name>
    <message>
        <source>Unknown printer connection.</source>
        <translation>未知的打印机连接方式。</translation>
    </message>
    <message>
        <source>The print job could not build its label.</source>
        <translation>打印任务无法生成标签。</translation>
    </message>
</context>
<context>
    <name>PhoneEditWidget</name>
    <message>
        <source>Please enter their cell phone number</source>
        <translation>请输入对方的手机号码</translation>
    </message>
</context>
<context>
    <name>PrintFailureNotice</name>
    <message>
        <source>The printer %1 was not found.</source>
        <translation>找不到打印机 %1。</translation>
    </message>
    <message>
        <source>The printer %1 did not start the job.</source>
        <translation>打印机 %1 未能开始打印任务。</translation>
    </message>
    <message>
        <source>The printer %1 did not take the job.</source>
        <translation>打印机 %1 未接收打印任务。</translation>
    </message>
    <message>
        <source>The printer did not receive the whole job.</source>
        <translation>打印机未收到完整的打印任务。</translation>
    </message>
    <message>
        <source>The print file %1 could not be opened; nothing was printed.</source>
        <translation>无法打开打印文件 %1，未打印任何内容。</translation>
    </message>
</context>
<context>
    <name>PrintImageService</name>
    <message>
        <source>The printer %1 was not found.</source>
        <translation>未找到打印机 %1。</translation>
    </message>
    <message>
        <source>The printer %1 did not start the job.</source>
        <translation>打印机 %1 未能开始打印任务。</translation>
    </message>
    <message>
        <source>The printer %1 did not take every page.</source>
        <translation>打印机 %1 未接收全部页面。</translation>
    </message>
    <message>
        <source>The USB printer library is not loaded.</source>
        <translation>未加载 USB 打印机库。</translation>
    </message>
    <message>
        <source>The label could not be made.</source>
        <translation>无法生成标签。</translation>
    </message>
    <message>
        <source>Not every label reached the printer %1.</source>
        <translation>并非所有标签都已送达打印机 %1。</translation>
    </message>
</context>
<context>
    <name>PrintManagement</name>
    <message>
        <source>Tips: The cover of the printer is open, please check.</source>
        <translation>提示：打印机盖已打开，请检查。</translation>
    </message>
    <message>
        <source>Tips: The current equipment is short of paper, please check.</source>
        <translation>提示：当前设备缺纸，请检查。</translation>
    </message>
    <message>
        <source>Printing has been paused, press button again to continue printing.</source>
        <translation>打印已暂停，再次按下按钮继续打印。</translation>
    </message>
    <message>
        <source>Tips: Printing.</source>
        <translation>提示：正在打印。</translation>
    </message>
    <message>
        <source>Tips: Printer temperature is abnormal, please check.</source>
        <translation>提示：打印机温度异常，请检查。</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>打印预览</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>打印机</translation>
    </message>
    <message>
        <source>Print via USB</source>
        <translation>通过 USB 打印</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Print to file</source>
        <translation>打印到文件</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>方向：</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>旋转90°</translation>
    </message>
    <message>
        <source>Rotate 180°</source>
        <translation>旋转180°</translation>
    </message>
    <message>
        <source>Print via Bluetooth</source>
        <translation>通过蓝牙打印</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>份数</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Custom Print</source>
        <translation>自定义打印</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>File Name: Label Preview A1</source>
        <translation>文件名：标签预览 A1</translation>
    </message>
    <message>
        <source>Size 40 * 30</source>
        <translation>尺寸 40 * 30</translation>
    </message>
    <message>
        <source>Column Count</source>
        <translation>列数</translation>
    </message>
    <message>
        <source>Printer is not Connected</source>
        <translation>打印机未连接</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>共</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页</translation>
    </message>
    <message>
        <source>Label Size: </source>
        <translation>标签尺寸：</translation>
    </message>
    <message>
        <source>Column Count: </source>
        <translation>列数：</translation>
    </message>
    <message>
        <source>Save PRN</source>
        <translation>保存 PRN</translation>
    </message>
    <message>
        <source>No printer detected.</source>
        <translation>未检测到打印机。</translation>
    </message>
    <message>
        <source>No database</source>
        <translation>无数据库</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>variables</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Print via driver</source>
        <translation>通过驱动打印</translation>
    </message>
</context>
<context>
    <name>PrintManagementOption</name>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Number of labels:</source>
        <translation>标签数量：</translation>
    </message>
    <message>
        <source>Number of groups:</source>
        <translation>组数：</translation>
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
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PrintRender</name>
    <message>
        <source>Unknown printer connection.</source>
        <translation>未知的打印机连接方式。</translation>
    </message>
    <message>
        <source>The print job could not build its label.</source>
        <translation>打印任务无法生成标签。</translation>
    </message>
    <message>
        <source>The print job has no label.</source>
        <translation>打印任务没有标签。</translation>
    </message>
    <message>
        <source>The Bluetooth printer could not be connected.</source>
        <translation>无法连接蓝牙打印机。</translation>
    </message>
    <message>
        <source>Another job holds the Bluetooth printer.</source>
        <translation>蓝牙打印机正被另一个任务占用。</translation>
    </message>
    <message>
        <source>Another print job is running; this one was not started.</source>
        <translation>另一个打印任务正在进行，本任务未开始。</translation>
    </message>
    <message>
        <source>Nothing was printed. %1</source>
        <translation>未打印任何内容。%1</translation>
    </message>
</context>
<context>
    <name>PrinterManager</name>
    <message>
        <source>No printer detected.</source>
        <translation>未检测到打印机。</translation>
    </message>
</context>
<context>
    <name>PrinterPropertyDialog</name>
    <message>
        <source>TSPL 203dpi</source>
        <translation>TSPL 203dpi</translation>
    </message>
    <message>
        <source>TSPL 300dpi</source>
        <translation>TSPL 300dpi</translation>
    </message>
    <message>
        <source>TSPL 600dpi</source>
        <translation>TSPL 600dpi</translation>
    </message>
    <message>
        <source>Drive preferences</source>
        <translation>驱动首选项</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>浓度</translation>
    </message>
    <message>
        <source>Medium Type</source>
        <translation>介质类型</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Paper Type</source>
        <translation>纸张类型</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Print Mode</source>
        <translation>打印模式</translation>
    </message>
    <message>
        <source>Feed Offset</source>
        <translation>走纸偏移</translation>
    </message>
    <message>
        <source>Cutter</source>
        <translation>切刀</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>指令</translation>
    </message>
    <message>
        <source>Output Method</source>
        <translation>输出方式</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>驱动</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tip: Select the brand click test, print out the test page and click OK.</source>
        <translation>提示：选择品牌后单击“测试”，打印出测试页后单击“确定”。</translation>
    </message>
    <message>
        <source>50mm/s</source>
        <translation>50mm/s</translation>
    </message>
    <message>
        <source>76mm/s</source>
        <translation>76mm/s</translation>
    </message>
    <message>
        <source>101mm/s</source>
        <translation>101mm/s</translation>
    </message>
    <message>
        <source>127mm/s</source>
        <translation>127mm/s</translation>
    </message>
    <message>
        <source>150mm/s</source>
        <translation>150mm/s</translation>
    </message>
    <message>
        <source>176mm/s</source>
        <translation>176mm/s</translation>
    </message>
    <message>
        <source>200mm/s</source>
        <translation>200mm/s</translation>
    </message>
    <message>
        <source>Default settings</source>
        <translation>默认设置</translation>
    </message>
    <message>
        <source>Direct themal</source>
        <translation>热敏</translation>
    </message>
    <message>
        <source>Themal transfer</source>
        <translation>热转印</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>间隙纸</translation>
    </message>
    <message>
        <source>Black standard paper</source>
        <translation>黑标纸</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>连续纸</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Rotate 180°</source>
        <translation>旋转180°</translation>
    </message>
    <message>
        <source>Tear off</source>
        <translation>撕纸</translation>
    </message>
    <message>
        <source>Peel off</source>
        <translation>剥离</translation>
    </message>
    <message>
        <source>After printing</source>
        <translation>打印结束后</translation>
    </message>
    <message>
        <source>Cut every</source>
        <translation>每张切纸</translation>
    </message>
    <message>
        <source>Direct print BMP</source>
        <translation>直接打印 BMP</translation>
    </message>
    <message>
        <source>Download BMP</source>
        <translation>下载 BMP</translation>
    </message>
    <message>
        <source>Failed to save parameters.</source>
        <translation>参数保存失败。</translation>
    </message>
    <message>
        <source>A print job is running. Test again when it has finished.</source>
        <translation>有打印任务正在进行。请在其结束后再测试。</translation>
    </message>
    <message>
        <source>The test page could not be sent to the printer.</source>
        <translation>无法将测试页发送到打印机。</translation>
    </message>
</context>
<context>
    <name>QRCodeItem</name>
    <message>
        <source>The content cannot be encoded as a QR Code.</source>
        <translation>该内容无法编码为 QR 码。</translation>
    </message>
    <message>
        <source>The content does not fit a version %1 QR Code at level %2.</source>
        <translation>该内容超出版本 %1、纠错等级 %2 的 QR 码容量。</translation>
    </message>
    <message>
        <source>The content is too long for a QR Code at level %1.</source>
        <translation>该内容对于纠错等级 %1 的 QR 码过长。</translation>
    </message>
    <message>
        <source>The content is too long for a PDF417 symbol.</source>
        <translation>该内容对于 PDF417 码过长。</translation>
    </message>
    <message>
        <source>The content cannot be encoded as a PDF417 symbol.</source>
        <translation>该内容无法编码为 PDF417 码。</translation>
    </message>
    <message>
        <source>The content cannot be encoded as %1.</source>
        <translation>该内容无法编码为 %1。</translation>
    </message>
</context>
<context>
    <name>RichTextContentFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>RichTextDialog</name>
    <message>
        <source>Rich Text Editor</source>
        <translation>富文本编辑器</translation>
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
        <source>The document has been modified. Do you want to save the changes?</source>
        <translation>文档已修改。要保存更改吗？</translation>
    </message>
</context>
<context>
    <name>RichTextItem</name>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot;font-size: %1px;&quot;&gt;Please Input Content&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-size: %1px;&quot;&gt;Rich Text Editor&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-size: %1px;&quot;&gt;Double Click Input&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot;font-size: %1px;&quot;&gt;请输入内容&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-size: %1px;&quot;&gt;富文本编辑器&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-size: %1px;&quot;&gt;双击输入&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>SaveOpenCloudDocumentDialog</name>
    <message>
        <source>SaveOpenCloudDocumentDialog</source>
        <translation>云端文档</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>我的文档</translation>
    </message>
    <message>
        <source>Local File</source>
        <translation>本地文件</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>SearchFieldMenu</name>
    <message>
        <source>(Select All)</source>
        <translation>（全选）</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SearchWidget</name>
    <message>
        <source>SearchWidget</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Search file name</source>
        <translation>搜索文件名</translation>
    </message>
</context>
<context>
    <name>ShareFolderDialog</name>
    <message>
        <source>No the user, please check the number is correct!</source>
        <translation>没有该用户，请检查号码是否正确！</translation>
    </message>
    <message>
        <source>The number of Shared items exceeds the limit.</source>
        <translation>共享项目数量超过上限。</translation>
    </message>
    <message>
        <source>The child file or parent folder of the folder has been Shared.</source>
        <translation>该文件夹的子文件或上级文件夹已被共享。</translation>
    </message>
    <message>
        <source>Invite members over the limit.</source>
        <translation>邀请成员数量超过上限。</translation>
    </message>
    <message>
        <source>Shared Folder</source>
        <translation>共享文件夹</translation>
    </message>
    <message>
        <source>Folder owner:</source>
        <translation>文件夹所有者：</translation>
    </message>
    <message>
        <source>Create sharing time:</source>
        <translation>创建共享时间：</translation>
    </message>
    <message>
        <source>User already exists!</source>
        <translation>用户已存在！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Abnormal error!</source>
        <translation>异常错误！</translation>
    </message>
    <message>
        <source>You can&apos;t invite yourself.</source>
        <translation>不能邀请自己。</translation>
    </message>
    <message>
        <source>Not the Shared project owner.</source>
        <translation>不是共享项目的所有者。</translation>
    </message>
    <message>
        <source>Member already exists.</source>
        <translation>成员已存在。</translation>
    </message>
    <message>
        <source>Please enter your mobile phone number.</source>
        <translation>请输入手机号码。</translation>
    </message>
</context>
<context>
    <name>ShareMemberItem</name>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>所有者</translation>
    </message>
    <message>
        <source>Viewable</source>
        <translation>可查看</translation>
    </message>
    <message>
        <source>Editable</source>
        <translation>可编辑</translation>
    </message>
</context>
<context>
    <name>TablePrint</name>
    <message>
        <source>TablePrint</source>
        <translation>表格打印</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>The selected record:</source>
        <translation>已选记录：</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>份数</translation>
    </message>
    <message>
        <source>Invalid record selection range.
For example enter:1,3,5-12</source>
        <translation>记录选择范围无效。
输入示例：1,3,5-12</translation>
    </message>
</context>
<context>
    <name>TaskDialog</name>
    <message>
        <source>TaskDialog</source>
        <translation>任务</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>任务</translation>
    </message>
</context>
<context>
    <name>TextItem</name>
    <message>
        <source>Please Input Content</source>
        <translation>请输入内容</translation>
    </message>
</context>
<context>
    <name>TxtParser</name>
    <message>
        <source>line %1 holds NUL bytes: this is not a text file</source>
        <translation>第 %1 行含有 NUL 字节：这不是文本文件</translation>
    </message>
    <message>
        <source>line %1 has %2 columns, more than %3</source>
        <translation>第 %1 行有 %2 列，超过 %3 列</translation>
    </message>
    <message>
        <source>at line %1 the file holds more than %2 cells</source>
        <translation>到第 %1 行时文件已超过 %2 个单元格</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>Update Prompt</source>
        <translation>更新提示</translation>
    </message>
    <message>
        <source>Discover new versions</source>
        <translation>发现新版本</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>立即更新</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>下载失败</translation>
    </message>
    <message>
        <source>Download again</source>
        <translation>重新下载</translation>
    </message>
    <message>
        <source>Version %1 is available. Update Tessra with your system&apos;s package manager.</source>
        <translation>已有版本 %1。请使用系统的软件包管理器更新 Tessra。</translation>
    </message>
</context>
<context>
    <name>UserLoginDialog</name>
    <message>
        <source>Dialog</source>
        <translation>登录</translation>
    </message>
</context>
<context>
    <name>VariablePrint</name>
    <message>
        <source>VariablePrint</source>
        <translation>变量打印</translation>
    </message>
    <message>
        <source>variate</source>
        <translation>变量</translation>
    </message>
</context>
<context>
    <name>VwAligmentFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>VwCheckBoxFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>VwComboboxFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>VwDoubleSpinBoxFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>VwLineEditFactory</name>
    <message>
        <source>Align Mode</source>
        <translation>对齐方式</translation>
    </message>
</context>
<context>
    <name>VwPromptName</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Prompt Name</source>
        <translation>提示名称</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Keyboard Input</source>
        <translation>键盘输入</translation>
    </message>
</context>
<context>
    <name>VwTypeButton</name>
    <message>
        <source>Incremental</source>
        <translation>递增</translation>
    </message>
    <message>
        <source>Reduction</source>
        <translation>递减</translation>
    </message>
</context>
<context>
    <name>VwTypeButtonFactory</name>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
</context>
<context>
    <name>XlsxSharedStrings</name>
    <message>
        <source>%1: the part is damaged (checksum)</source>
        <translation>%1：部件已损坏（校验和错误）</translation>
    </message>
</context>
<context>
    <name>XlsxSheetReader</name>
    <message>
        <source>a text nests deeper than %1 elements</source>
        <translation>文本嵌套超过 %1 层元素</translation>
    </message>
    <message>
        <source>row %1 has more cells than a sheet&apos;s %2 columns</source>
        <translation>第 %1 行的单元格多于工作表的 %2 列</translation>
    </message>
</context>
<context>
    <name>XlsxWorkbook</name>
    <message>
        <source>the part %1 is missing</source>
        <translation>缺少部件 %1</translation>
    </message>
    <message>
        <source>the part %1 cannot be opened</source>
        <translation>无法打开部件 %1</translation>
    </message>
    <message>
        <source>the part is damaged (checksum)</source>
        <translation>部件已损坏（校验和错误）</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>the workbook has no sheet %1</source>
        <translation>工作簿中没有工作表 %1</translation>
    </message>
    <message>
        <source>no working copy of the file could be made</source>
        <translation>无法创建文件的工作副本</translation>
    </message>
    <message>
        <source>the package holds no workbook</source>
        <translation>文件包中没有工作簿</translation>
    </message>
</context>
<context>
    <name>XlsxXmlScanner</name>
    <message>
        <source>the part ends inside an element</source>
        <translation>部件在元素内部结束</translation>
    </message>
    <message>
        <source>UTF-16 parts are not read</source>
        <translation>不读取 UTF-16 编码的部件</translation>
    </message>
    <message>
        <source>the part ends inside a tag</source>
        <translation>部件在标签内部结束</translation>
    </message>
    <message>
        <source>the part ends inside a comment</source>
        <translation>部件在注释内部结束</translation>
    </message>
    <message>
        <source>the part ends inside a CDATA section</source>
        <translation>部件在 CDATA 段内部结束</translation>
    </message>
    <message>
        <source>document type declarations are not read</source>
        <translation>不读取文档类型声明</translation>
    </message>
    <message>
        <source>the part ends inside a declaration</source>
        <translation>部件在声明内部结束</translation>
    </message>
    <message>
        <source>an end tag does not match its start</source>
        <translation>结束标签与开始标签不匹配</translation>
    </message>
    <message>
        <source>a tag holds a &apos;&lt;&apos;</source>
        <translation>标签中含有“&lt;”</translation>
    </message>
    <message>
        <source>a tag has no name</source>
        <translation>标签没有名称</translation>
    </message>
    <message>
        <source>an attribute has no value</source>
        <translation>属性没有值</translation>
    </message>
    <message>
        <source>an attribute value is not quoted</source>
        <translation>属性值没有加引号</translation>
    </message>
    <message>
        <source>a text holds an unknown entity</source>
        <translation>文本中含有未知实体</translation>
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
