"""Writes the .xls workbooks the reader tests open: python3 MakeWorkbooks.py FOLDER

Besides the good workbooks, FOLDER/damaged/ gets copies of workbook.xls with one
structural fault each, of the kinds that make FreeXL read past its buffers.
"""
import os
import struct
import sys

import xlwt


class RawCell(object):
    """A cell written as the given BIFF record bytes, for records xlwt never writes."""

    def __init__(self, rowx, colx, data):
        self.rowx = rowx
        self.colx = colx
        self.data = data

    def get_biff_data(self):
        return self.data


def record(kind, body):
    return struct.pack('<HH', kind, len(body)) + body


def unicode_string(text):
    encoded = text.encode('utf-16-le')
    return struct.pack('<HB', len(text), 1) + encoded


def label(row, col, xf, text):
    return record(0x0204, struct.pack('<3H', row, col, xf) + unicode_string(text))


def formula(row, col, xf, result):
    rpn = xlwt.Formula('1+1').rpn()
    return record(0x0006, struct.pack('<3H', row, col, xf) + result + struct.pack('<HL', 0, 0) + rpn)


def string_result(row, col, xf, text):
    return formula(row, col, xf, bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])) + record(0x0207, unicode_string(text))


def place(sheet, row, col, data):
    sheet.write(row, col, 0)  # keeps the sheet's dimensions
    sheet.row(row).insert_cell(col, RawCell(row, col, data))


DATE_VALUES = [45000.5, 45000, 0.75, 44926, 44925, 1, 59, 60, 61, 0, 45000.99999999, 36526.25,
               2958465, 2958466, -1.5]


LONG_ROWS = 700
LONG_ROW = 350


def long_piece(count):
    return ''.join('汉字%04d' % i for i in range(count))


def long_text(row):
    # Under one record's worth of characters, so it runs on into one CONTINUE
    # record only.
    if row == LONG_ROW:
        return long_piece(666)
    return 'text number %04d of the long table' % row


class Container(object):
    """The workbook stream of a compound file, as file offsets of its bytes."""

    def __init__(self, data):
        self.data = data
        sector = 1 << struct.unpack_from('<H', data, 0x1E)[0]
        fat_sectors = struct.unpack_from('<I', data, 0x2C)[0]
        fat = []
        for s in struct.unpack_from('<109I', data, 0x4C)[:fat_sectors]:
            fat += struct.unpack_from('<%dI' % (sector // 4), data, (s + 1) * sector)

        def chain(start):
            while start < 0xFFFFFFFA:
                yield start
                start = fat[start]

        self.directory = [(s + 1) * sector for s in chain(struct.unpack_from('<I', data, 0x30)[0])]
        entry = self.directory[0] + 128  # xlwt writes the workbook right after the root
        start, self.size = struct.unpack_from('<II', data, entry + 0x74)
        self.offsets = [(s + 1) * sector + i for s in chain(start) for i in range(sector)][:self.size]

    def read(self, position, count):
        return bytes(self.data[self.offsets[position + i]] for i in range(count))

    def write(self, position, values):
        for i, value in enumerate(values):
            self.data[self.offsets[position + i]] = value

    def records(self):
        position = 0
        while position + 4 <= self.size:
            kind, length = struct.unpack('<HH', self.read(position, 4))
            if kind == 0 and length == 0:
                return
            yield position, kind, length
            position += 4 + length

    def record(self, kind, index=0):
        return [r for r in self.records() if r[1] == kind][index]


def second_dimension(book):
    # The page setup of the first sheet, after its dimension, becomes a second
    # dimension record claiming a huge sheet.
    position, _, _ = book.record(0x00A1)
    book.write(position, struct.pack('<H', 0x0200))
    book.write(position + 4, struct.pack('<IIHH', 7680, 0x22001100, 0, 768))


def label_past_record(book):
    position, _, _ = book.record(0x0204)
    book.write(position + 4 + 6, struct.pack('<H', 0xFFFF))


def format_past_record(book):
    position, _, _ = book.record(0x041E)
    book.write(position + 4 + 2, struct.pack('<H', 0x4007))


def record_over_sheet_end(book):
    # The record after the first multiple-RK one gets another kind and a length
    # that runs over the end of its sheet.
    position, _, length = book.record(0x00BD)
    book.write(position + 4 + length + 1, bytes([0xBC, 0xD8]))


def sheet_not_at_listed_offset(book):
    position, _, _ = book.record(0x0085, 2)
    offset = struct.unpack('<I', book.read(position + 4, 4))[0]
    book.write(position + 4, struct.pack('<I', offset + 4))


def oversized_dimensions(book):
    # Every sheet claims the largest size the format allows.
    for position, kind, _ in list(book.records()):
        if kind == 0x0200:
            book.write(position + 4, struct.pack('<IIHH', 0, 65536, 0, 256))


def directory_name_past_field(book):
    book.data[book.directory[0] + 0x40:book.directory[0] + 0x42] = struct.pack('<H', 0x3338)


DAMAGE = {
    'second-dimension': second_dimension,
    'label-past-record': label_past_record,
    'format-past-record': format_past_record,
    'record-over-sheet-end': record_over_sheet_end,
    'sheet-not-at-listed-offset': sheet_not_at_listed_offset,
    'directory-name-past-field': directory_name_past_field,
    'oversized-dimensions': oversized_dimensions,
}


def write_damaged(folder, good):
    os.makedirs(folder, exist_ok=True)
    for name, damage in DAMAGE.items():
        with open(good, 'rb') as source:
            book = Container(bytearray(source.read()))
        damage(book)
        with open(os.path.join(folder, name + '.xls'), 'wb') as target:
            target.write(book.data)


def main(folder):
    book = xlwt.Workbook(encoding='utf-8')
    xf = book.add_style(xlwt.Style.default_style)

    data = book.add_sheet('Data')
    for col, text in enumerate(['Name', 'Count', 'Price', '中文列']):
        data.write(0, col, text)
    data.write(1, 0, '0123')
    data.write(1, 1, 42)
    data.write(1, 2, 3.25)
    data.write(1, 3, 1e20)
    data.write(2, 0, True)
    data.write(2, 1, 0)
    data.write(2, 2, '')
    data.write(2, 3, -5.7)
    data.write(3, 0, xlwt.Formula('1+2'))
    data.write(3, 1, 0.75)
    data.write(3, 2, '45000')
    data.write_merge(4, 5, 0, 1, 'merged')
    data.write(4, 2, 7)
    data.write(4, 3, 8)
    data.write(5, 3, 'last')

    secret = book.add_sheet('Secret')
    secret.write(0, 0, 'hidden')
    secret.visibility = 1

    dates = book.add_sheet('Dates')
    stamp = xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss')
    for row, value in enumerate(DATE_VALUES):
        dates.write(row, 0, value, stamp)

    records = book.add_sheet('Records', cell_overwrite_ok=True)
    place(records, 0, 0, label(0, 0, xf, '0123'))
    place(records, 0, 1, label(0, 1, xf, '12abc'))
    place(records, 0, 2, label(0, 2, xf, '45000'))
    place(records, 1, 0, string_result(1, 0, xf, 'abcd'))
    place(records, 1, 1, formula(1, 1, xf, struct.pack('<d', 2.5)))
    place(records, 1, 2, record(0x0205, struct.pack('<3HBB', 1, 2, xf, 0x07, 1)))
    place(records, 2, 0, formula(2, 0, xf, bytes([1, 0, 1, 0, 0, 0, 0xFF, 0xFF])))
    place(records, 2, 1, record(0x0205, struct.pack('<3HBB', 2, 1, xf, 0, 0)))
    place(records, 2, 2, record(0x0203, struct.pack('<3Hd', 2, 2, xf, 0.1)))

    single = book.add_sheet('单列')
    for row, text in enumerate(['a', 'b', 'c']):
        single.write(row, 0, text)

    book.add_sheet('Empty')

    deep = book.add_sheet('Deep')
    deep.write(0, 0, 'very hidden')
    deep.visibility = 2

    book.save(folder + '/workbook.xls')

    # Enough shared strings to run the table on through CONTINUE records, one
    # of them longer than a record, with characters that need two bytes.
    long_book = xlwt.Workbook(encoding='utf-8')
    long_texts = long_book.add_sheet('Long')
    for row in range(LONG_ROWS):
        long_texts.write(row, 0, long_text(row))
    long_book.save(folder + '/long.xls')

    # A text that runs over three records, alone and with texts after it.
    for name, texts in (('overlong.xls', [long_piece(1600)]),
                        ('overlong-then-more.xls', [long_piece(1600), 'after'])):
        overlong = xlwt.Workbook(encoding='utf-8')
        sheet = overlong.add_sheet('Long')
        for row, text in enumerate(texts):
            sheet.write(row, 0, text)
        overlong.save(folder + '/' + name)

    write_damaged(folder + '/damaged', folder + '/workbook.xls')


if __name__ == '__main__':
    main(sys.argv[1])
