"""Writes damaged and hostile data files: python3 MakeHostileFiles.py FOLDER

Each workbook starts as a sound one written by openpyxl; the damage is done
here, on the zip and the XML, the way a broken disk, a careless converter or a
hostile sender would leave it. Text files are written directly. What each file
should read as is the test's business (HostileDataTest.cpp).
"""
import os
import random
import re
import struct
import sys
import zipfile
import zlib

import openpyxl

SHEET = 'xl/worksheets/sheet1.xml'
STRINGS = 'xl/sharedStrings.xml'


def base_workbook(path, rows=3, columns=3, shared=False):
    book = openpyxl.Workbook()
    sheet = book.active
    for r in range(1, rows + 1):
        sheet.append(['r%dc%d' % (r, c) if shared or r == 1 else r * 10 + c for c in range(1, columns + 1)])
    book.save(path)


def rewrite(path, changes, extra=None):
    """Applies change functions to parts (name -> function of the part's text)."""
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info.filename)) for info in source.infolist()]
    with zipfile.ZipFile(path + '.new', 'w', zipfile.ZIP_DEFLATED) as target:
        for info, data in entries:
            if info.filename in changes:
                data = changes[info.filename](data.decode('utf-8')).encode('utf-8')
            target.writestr(info, data)
        for name, data in (extra or {}).items():
            target.writestr(name, data)
    os.replace(path + '.new', path)


def replace_sheet_data(xml, rows):
    return re.sub(r'<sheetData>.*</sheetData>|<sheetData/>', '<sheetData>%s</sheetData>' % rows, xml, flags=re.S)


def with_shared_strings(path, items):
    """The workbook with a shared strings part of the given <si> bodies."""
    sst = ('<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">%s</sst>'
           % ''.join('<si>%s</si>' % body for body in items))
    rels = ('<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    rewrite(path, {'xl/_rels/workbook.xml.rels': lambda xml: xml.replace('</Relationships>', rels)},
            extra={STRINGS: sst})


def column_overflow(folder):
    # "FXSHRXW" is column 2^31 - 1; the next cell without "r" would wrap.
    path = os.path.join(folder, 'column-overflow.xlsx')
    base_workbook(path)
    rows = ('<row r="1"><c r="A1" t="inlineStr"><is><t>name</t></is></c><c r="B1" t="inlineStr"><is><t>price</t>'
            '</is></c></row><row r="2"><c r="A2"><v>7</v></c><c r="FXSHRXW2"><v>1</v></c>'
            '<c r="AAAAAAAAAAAAAAAAAAAAA2"><v>3</v></c><c><v>8</v></c></row>'
            '<row r="3"><c r="A3"><v>9</v></c><c r="B99999999999"><v>4</v></c><c r="B3"><v>10</v></c></row>')
    rewrite(path, {SHEET: lambda xml: replace_sheet_data(xml, rows)})


def row_overflow(folder):
    path = os.path.join(folder, 'row-overflow.xlsx')
    base_workbook(path)
    rows = ('<row r="1"><c r="A1"><v>1</v></c></row><row r="2147483647"><c><v>5</v></c></row>'
            '<row r="1048577"><c><v>6</v></c></row><row r="99999999999999999999"><c><v>7</v></c></row>'
            '<row><c><v>2</v></c></row>')
    rewrite(path, {SHEET: lambda xml: replace_sheet_data(xml, rows)})


def nested_text(folder):
    deep = '<t>' * 200000 + 'deep' + '</t>' * 200000
    path = os.path.join(folder, 'nested-shared.xlsx')
    base_workbook(path)
    rewrite(path, {SHEET: lambda xml: replace_sheet_data(xml, '<row r="1"><c r="A1" t="s"><v>0</v></c></row>')})
    with_shared_strings(path, [deep])
    path = os.path.join(folder, 'nested-inline.xlsx')
    base_workbook(path)
    rows = '<row r="1"><c r="A1" t="inlineStr"><is>%s</is></c></row>' % ('<r>' * 200000 + '</r>' * 200000)
    rewrite(path, {SHEET: lambda xml: replace_sheet_data(xml, rows)})
    # Rich text nested a few levels, as far as any workbook goes, still reads.
    path = os.path.join(folder, 'rich-text.xlsx')
    base_workbook(path)
    rewrite(path, {SHEET: lambda xml: replace_sheet_data(xml, '<row r="1"><c r="A1" t="s"><v>0</v></c>'
                                                                '<c r="B1" t="s"><v>1</v></c></row>')})
    with_shared_strings(path, ['<r><rPr><b/></rPr><t>bold </t></r><r><t>plain</t></r><rPh><t>hint</t></rPh>',
                               '<t>one</t>'])


def flipped_deflate(folder, part, name, shared=False):
    """Two bytes flipped inside the compressed data of one part."""
    path = os.path.join(folder, name)
    base_workbook(path, rows=400, columns=8)
    if shared:
        rows = ''.join('<row r="%d"><c r="A%d" t="s"><v>%d</v></c></row>' % (r, r, r - 1) for r in range(1, 4001))
        rewrite(path, {SHEET: lambda xml: replace_sheet_data(xml, rows)})
        with_shared_strings(path, ['<t>text %d %s</t>' % (i, rng_text(i)) for i in range(4000)])
    with zipfile.ZipFile(path) as package:
        info = package.getinfo(part)
    with open(path, 'r+b') as raw:
        raw.seek(info.header_offset + 26)
        name_length, extra_length = struct.unpack('<HH', raw.read(4))
        start = info.header_offset + 30 + name_length + extra_length
        middle = start + info.compress_size // 2
        raw.seek(middle)
        pair = raw.read(2)
        raw.seek(middle)
        raw.write(bytes(b ^ 0x5A for b in pair))


def rng_text(seed):
    rng = random.Random(seed)
    return ''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(24))


def zip_entry(name, compressed, crc, size):
    """A local header and a central directory record for one deflated entry."""
    encoded = name.encode()
    local = struct.pack('<IHHHHHIIIHH', 0x04034B50, 20, 0, 8, 0, 0, crc, len(compressed), size, len(encoded), 0)
    central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014B50, 20, 20, 0, 8, 0, 0, crc, len(compressed), size,
                          len(encoded), 0, 0, 0, 0, 0, 0)
    return local + encoded, central + encoded


def write_zip(path, entries):
    """entries: (name, compressed bytes, crc, size) written as a plain zip."""
    with open(path, 'wb') as out:
        centrals = []
        for name, compressed, crc, size in entries:
            local, central = zip_entry(name, compressed, crc, size)
            centrals.append(central[:42] + struct.pack('<I', out.tell()) + central[46:])
            out.write(local)
            out.write(compressed)
        directory = out.tell()
        for central in centrals:
            out.write(central)
        out.write(struct.pack('<IHHHHIIH', 0x06054B50, 0, 0, len(centrals), len(centrals),
                              out.tell() - directory, directory, 0))


def packed_sheet(path, first_rows, block, repeats):
    """The workbook at path with a sheet of first_rows and then block repeated:
    each block deflated once, fully flushed, and its output repeated, so a part
    of hundreds of megabytes is made in a moment."""
    base_workbook(path)
    with zipfile.ZipFile(path) as package:
        parts = [(info.filename, package.read(info.filename)) for info in package.infolist()]
    sheet = dict(parts)[SHEET].decode()
    head, tail = re.split(r'<sheetData>.*</sheetData>|<sheetData/>', sheet, flags=re.S)
    head = (head + '<sheetData>' + first_rows).encode()
    tail = ('</sheetData>' + tail).encode()
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    start = packer.compress(head) + packer.flush(zlib.Z_FULL_FLUSH)
    packed_block = packer.compress(block) + packer.flush(zlib.Z_FULL_FLUSH)
    end = packer.compress(tail) + packer.flush()
    crc = zlib.crc32(head)
    for _ in range(repeats):
        crc = zlib.crc32(block, crc)
    crc = zlib.crc32(tail, crc) & 0xFFFFFFFF
    size = (len(head) + len(block) * repeats + len(tail)) & 0xFFFFFFFF
    entries = []
    for name, data in parts:
        if name == SHEET:
            entries.append((name, start + packed_block * repeats + end, crc, size))
        else:
            entries.append((name, zlib.compress(data, 9)[2:-4], zlib.crc32(data) & 0xFFFFFFFF, len(data)))
    write_zip(path, entries)


def huge_row(folder):
    """One row of 200 million empty cells, about a megabyte deflated."""
    cells = 200 * 1000 * 1000
    packed_sheet(os.path.join(folder, 'huge-row.xlsx'), '<row r="1"><c r="A1"><v>1</v></c>',
                 b'<c/>' * (1 << 16), cells // (1 << 16))
    # The row is never closed: the reader gives up long before it could be.


def long_texts(folder):
    """Rows whose texts pass the reader's bound on a part's bytes."""
    text = 'x' * 20000
    row = ('<row><c t="inlineStr"><is><t>%s</t></is></c></row>' % text).encode()
    packed_sheet(os.path.join(folder, 'long-texts.xlsx'), '<row r="1"><c r="A1"><v>1</v></c></row>', row, 14000)


def empty_rows_at_bound(folder):
    """Rows as wide as a sheet, of empty cells, past the byte bound: the
    slowest shape a sheet part can take, for the benchmark."""
    row = b'<row>' + b'<c/>' * 16384 + b'</row>'
    packed_sheet(os.path.join(folder, 'wide-rows-at-bound.xlsx'), '<row r="1"><c r="A1"><v>1</v></c></row>', row,
                 4200)


def wide_row(folder):
    """A row far wider than the columns kept, as wide as a sheet goes."""
    path = os.path.join(folder, 'wide-row.xlsx')
    base_workbook(path)
    rows = ('<row r="1"><c r="A1"><v>1</v></c>%s</row><row r="2"><c r="A2"><v>2</v></c></row>'
            % ('<c/>' * 16000))
    rewrite(path, {SHEET: lambda xml: replace_sheet_data(xml, rows)})


def date_serials(folder):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(['when'])
    for value in (1.5, 1e300, -1e300, 2958466, 45000):
        sheet.append([value])
        sheet.cell(row=sheet.max_row, column=1).number_format = 'yyyy-mm-dd'
    path = os.path.join(folder, 'date-serials.xlsx')
    book.save(path)
    # Serials no number cell of a spreadsheet program holds, but a file may.
    extra = ''.join('<row r="%d"><c r="A%d" s="1"><v>%s</v></c></row>' % (7 + i, 7 + i, text)
                    for i, text in enumerate(('inf', '-inf', 'nan')))
    rewrite(path, {SHEET: lambda xml: xml.replace('</sheetData>', extra + '</sheetData>')})


def text_files(folder):
    def write(name, data):
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)

    # 40 000 separators on one line and 4 000 short lines.
    write('wide-line.csv', b',' * 40000 + b'\n' + b'a,b\n' * 4000)
    # Sound lines first; the widest comes late, past the preview.
    write('wide-late.csv', b'a,b\n' * 59 + b'x' + b',' * 20000 + b'\n' + b'c,d\n' * 10)
    # As wide as a line may be, on too many lines for one read's cells.
    write('too-many-cells.csv', (b',' * 16383 + b'\n') * 1100)
    write('widest-line.csv', b'h' + b',h' * 16383 + b'\n' + b'1,2\n' * 3)
    write('nul.txt', b'name,price\n' + b'\x00\x01\x02binary\x00' * 200 + b'\n')
    rng = random.Random(46)
    write('random.xlsx', bytes(rng.getrandbits(8) for _ in range(8192)))
    write('many-lines.csv', b'name,price\n' + b''.join(b'n%d,%d\n' % (i, i) for i in range(1, 25000)))


def at_bounds(folder):
    """Sound files as large as the readers take: for the benchmark."""
    with open(os.path.join(folder, 'cells-at-bound.csv'), 'wb') as out:
        out.write((b',' * 16383 + b'\n') * 1024)
    with open(os.path.join(folder, 'columns-at-bound.csv'), 'wb') as out:
        out.write(b'h' + b',h' * 16383 + b'\n' + b'1,2\n' * 1000)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    if '--bounds' in sys.argv:
        at_bounds(folder)
        empty_rows_at_bound(folder)
    column_overflow(folder)
    row_overflow(folder)
    nested_text(folder)
    flipped_deflate(folder, SHEET, 'flipped-sheet.xlsx')
    flipped_deflate(folder, STRINGS, 'flipped-strings.xlsx', shared=True)
    flipped_deflate(folder, 'xl/styles.xml', 'flipped-styles.xlsx')
    huge_row(folder)
    long_texts(folder)
    wide_row(folder)
    date_serials(folder)
    text_files(folder)


if __name__ == '__main__':
    main()
