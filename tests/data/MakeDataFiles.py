"""Writes the data files the data-source tests read: python3 MakeDataFiles.py FOLDER [ROWS]

The same values go into an .xlsx (openpyxl), an .xls (xlwt) and a text file, so
the three readers can be compared cell by cell. Cell (r, c) of the generated
table, r counted from 1 after the header and c from 1, is the integer r in
column 1 and the text "r<r>c<c>" elsewhere.
"""
import os
import re
import sys
import zipfile

import openpyxl
import xlwt

COLUMNS = 10
XLS_ROWS = 65536


def header():
    return ['name%d' % c for c in range(1, COLUMNS + 1)]


def row(r):
    return [r] + ['r%dc%d' % (r, c) for c in range(2, COLUMNS + 1)]


def write_table(folder, stem, data_rows):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = 'Table'
    sheet.append(header())
    for r in range(1, data_rows + 1):
        sheet.append(row(r))
    book.save(os.path.join(folder, stem + '.xlsx'))
    share_strings(os.path.join(folder, stem + '.xlsx'))

    # An .xls sheet holds 65 536 rows, the header included.
    if data_rows < XLS_ROWS:
        xls = xlwt.Workbook()
        xsheet = xls.add_sheet('Table')
        for c, text in enumerate(header()):
            xsheet.write(0, c, text)
        for r in range(1, data_rows + 1):
            for c, value in enumerate(row(r)):
                xsheet.write(r, c, value)
        xls.save(os.path.join(folder, stem + '.xls'))

    with open(os.path.join(folder, stem + '.txt'), 'w', encoding='utf-8') as text:
        text.write(','.join(header()) + '\n')
        for r in range(1, data_rows + 1):
            text.write(','.join(str(v) for v in row(r)) + '\n')


VALUE_HEADER = ['datetime', 'time', 'day', 'custom', 'inline', 'number', 'small', 'empty', 'shared']


def write_values(folder):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = 'Values'
    sheet.append(VALUE_HEADER)
    sheet.append([1.5, 0.25, 45000, 44927, 0, 12.5, 0.1, None, 'shared text'])
    sheet.append([None, None, None, None, 0, None, None, None, 'shared text'])
    sheet['A2'].number_format = 'yyyy-mm-dd hh:mm:ss'
    sheet['B2'].number_format = 'hh:mm:ss'
    sheet['C2'].number_format = 'mm-dd-yy'  # built-in format 14
    sheet['D2'].number_format = 'yyyy"\u5e74"m"\u6708"d"\u65e5"'
    path = os.path.join(folder, 'values.xlsx')
    book.save(path)
    inline = {
        'E2': '<is><t>inline text</t></is>',
        'E3': '<is><r><t>rich </t></r><r><t>inline</t></r><rPh sb="0" eb="1"><t>hint</t></rPh></is>',
    }
    rewrite_part(path, 'xl/worksheets/sheet1.xml', lambda xml: inline_strings(xml, inline))
    share_strings(path, keep_inline=inline.keys())


def inline_strings(xml, cells):
    for ref, body in cells.items():
        pattern = r'<c r="%s"[^>]*?(/>|>.*?</c>)' % ref
        xml, count = re.subn(pattern, '<c r="%s" t="inlineStr">%s</c>' % (ref, body), xml, flags=re.S)
        assert count == 1, ref
    return xml


def rewrite_part(path, part, change):
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info.filename)) for info in source.infolist()]
    with zipfile.ZipFile(path + '.new', 'w', zipfile.ZIP_DEFLATED) as target:
        for info, data in entries:
            if info.filename == part:
                data = change(data.decode('utf-8')).encode('utf-8')
            target.writestr(info, data)
    os.replace(path + '.new', path)


def write_wide(folder):
    book = openpyxl.Workbook()
    sheet = book.active
    xls = xlwt.Workbook()
    xsheet = xls.add_sheet('Wide')
    for c in range(1, 61):
        sheet.cell(row=1, column=c, value='h%d' % c)
        sheet.cell(row=2, column=c, value='v%d' % c)
        xsheet.write(0, c - 1, 'h%d' % c)
        xsheet.write(1, c - 1, 'v%d' % c)
    book.save(os.path.join(folder, 'wide.xlsx'))
    xls.save(os.path.join(folder, 'wide.xls'))


# Sheet name -> (first data row counted from 1, rows of data).
SHEETS = [('First', 1, 3), ('Second', 1, 5), ('Lower', 3, 6)]


def write_sheets(folder):
    book = openpyxl.Workbook()
    book.remove(book.active)
    xls = xlwt.Workbook()
    for name, first, count in SHEETS:
        sheet = book.create_sheet(name)
        xsheet = xls.add_sheet(name)
        for i in range(count):
            values = ['%s-%d-%d' % (name, i + 1, c) for c in range(1, 4)]
            for c, value in enumerate(values):
                sheet.cell(row=first + i, column=c + 1, value=value)
                xsheet.write(first + i - 1, c, value)
    book.save(os.path.join(folder, 'sheets.xlsx'))
    share_strings(os.path.join(folder, 'sheets.xlsx'))
    xls.save(os.path.join(folder, 'sheets.xls'))


INLINE_CELL = re.compile(r'<c r="([A-Z]+[0-9]+)"([^>]*?) t="inlineStr"><is><t>([^<]*)</t></is></c>')


def share_strings(path, keep_inline=()):
    """Turns plain inline strings into shared strings, as spreadsheet programs
    write them; the cells named in keep_inline stay inline."""
    strings = []
    index = {}

    def shared(match):
        ref, attributes, text = match.groups()
        if ref in keep_inline:
            return match.group(0)
        if text not in index:
            index[text] = len(strings)
            strings.append(text)
        return '<c r="%s"%s t="s"><v>%d</v></c>' % (ref, attributes, index[text])

    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info.filename)) for info in source.infolist()]
    with zipfile.ZipFile(path + '.new', 'w', zipfile.ZIP_DEFLATED) as target:
        for info, data in entries:
            if info.filename.startswith('xl/worksheets/sheet'):
                data = INLINE_CELL.sub(shared, data.decode('utf-8')).encode('utf-8')
            elif info.filename == '[Content_Types].xml':
                data = data.replace(b'</Types>', b'<Override PartName="/xl/sharedStrings.xml" ContentType="'
                                    b'application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings'
                                    b'+xml"/></Types>')
            elif info.filename == 'xl/_rels/workbook.xml.rels':
                data = data.replace(b'</Relationships>', b'<Relationship Id="rIdShared" Type="http://schemas.'
                                    b'openxmlformats.org/officeDocument/2006/relationships/sharedStrings" '
                                    b'Target="sharedStrings.xml"/></Relationships>')
            target.writestr(info, data)
        items = ''.join('<si><t>%s</t></si>' % text for text in strings)
        target.writestr('xl/sharedStrings.xml',
                        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" '
                        'uniqueCount="%d">%s</sst>' % (len(strings), len(strings), items))
    os.replace(path + '.new', path)


def write_not_workbook(folder):
    # A zip whose first bytes look like a package, with no workbook in it.
    with zipfile.ZipFile(os.path.join(folder, 'notworkbook.xlsx'), 'w') as package:
        package.writestr('notes/readme.xml', '<notes>' + 'x' * 2000 + '</notes>')


def write_empty_xls(folder):
    xls = xlwt.Workbook()
    xls.add_sheet('Empty')
    xls.save(os.path.join(folder, 'empty.xls'))


def main():
    folder = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 24999
    os.makedirs(folder, exist_ok=True)
    write_table(folder, 'table', rows)
    if len(sys.argv) > 2:
        return  # the benchmark needs the table only
    write_values(folder)
    write_wide(folder)
    write_sheets(folder)
    write_not_workbook(folder)
    write_empty_xls(folder)


if __name__ == '__main__':
    main()
