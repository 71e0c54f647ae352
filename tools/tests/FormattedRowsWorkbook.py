#!/usr/bin/python3
# FormattedRowsWorkbook.py FILE SHEET: writes a workbook of one sheet of three rows under a heading,
# each in a euro amount, a day-first date and a time format, for the window tests of rows deleted,
# undone and put in among a workbook's rows.
import datetime, sys, xlwt

book = xlwt.Workbook()
sheet = book.add_sheet(sys.argv[2])
euro = xlwt.easyxf(num_format_str="#,##0.00\\ [$\u20ac-407]")
day = xlwt.easyxf(num_format_str="dd/mm/yyyy")
clock = xlwt.easyxf(num_format_str="hh:mm")
for col, text in enumerate(["Item", "Price", "Date", "Time"]): sheet.write(0, col, text)
rows = [("Widget", 1234.5, datetime.date(2026, 3, 15), datetime.time(9, 30)),
        ("Gadget", 99.99, datetime.date(2026, 11, 2), datetime.time(17, 5)),
        ("Doohickey", -15.0, datetime.date(2026, 1, 1), datetime.time(0, 15))]
for r, (item, price, date, time) in enumerate(rows, 1):
    sheet.write(r, 0, item); sheet.write(r, 1, price, euro)
    sheet.write(r, 2, date, day); sheet.write(r, 3, time, clock)
book.save(sys.argv[1])
