"""Writes the .xls workbooks the reader tests open: python3 MakeWorkbooks.py FOLDER"""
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


def long_text(row):
    if row == 350:
        return ''.join('汉字%04d' % i for i in range(1600))
    return 'text number %04d of the long table' % row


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


if __name__ == '__main__':
    main(sys.argv[1])
