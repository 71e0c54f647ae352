#!/usr/bin/python3
"""LibreOffice Calc importing a binary workbook and exporting it again through UNO, the same
file BenchGridExcel's bridge writes and reads. Prints "xls import_ms export_ms cells" (soffice
start-up excluded).
Usage: CalcXlsExchange.py PROFILE_FOLDER WORKBOOK"""
import os
import sys
import time

import uno

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools/peers"))
from CalcSession import CalcSession  # noqa: E402


def main():
    profile, workbook = sys.argv[1], os.path.abspath(sys.argv[2])
    calc = CalcSession(profile)
    try:
        start = time.perf_counter()
        doc = calc.open(uno.systemPathToFileUrl(workbook))
        imported = (time.perf_counter() - start) * 1000
        used = doc.Sheets.getByIndex(0).createCursor()
        used.gotoEndOfUsedArea(False)
        cells = (used.RangeAddress.EndRow + 1) * (used.RangeAddress.EndColumn + 1)
        filter_name = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
        filter_name.Name, filter_name.Value = "FilterName", "MS Excel 97"
        target = os.path.join(profile, "calc-export.xls")
        start = time.perf_counter()
        doc.storeToURL(uno.systemPathToFileUrl(target), (filter_name,))
        exported = (time.perf_counter() - start) * 1000
        print("xls %.3f %.3f %d" % (imported, exported, cells), flush=True)
        doc.close(True)
    finally:
        calc.close()


main()
