#!/usr/bin/python3
"""LibreOffice Calc opening a CSV file and exporting it as PDF through UNO, the same rows
BenchGridPrint prints. Prints "pdf export_ms pages bytes" (soffice start-up and the CSV
import excluded).
Usage: CalcPdfExport.py PROFILE_FOLDER CSV_FILE PDF_FILE"""
import os
import re
import subprocess
import sys
import time

import uno

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools/peers"))
from CalcSession import CalcSession  # noqa: E402


def property_value(name, value):
    prop = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    prop.Name, prop.Value = name, value
    return prop


def main():
    profile, csv, pdf = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    calc = CalcSession(profile)
    try:
        # Comma separated, double quotes, UTF-8, from line 1.
        doc = calc.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(csv), "_blank", 0,
            (property_value("Hidden", True), property_value("FilterName", "Text - txt - csv (StarCalc)"),
             property_value("FilterOptions", "44,34,76,1")))
        start = time.perf_counter()
        doc.storeToURL(uno.systemPathToFileUrl(pdf), (property_value("FilterName", "calc_pdf_Export"),))
        exported = (time.perf_counter() - start) * 1000
        doc.close(True)
    finally:
        calc.close()
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = re.search(r"Pages:\s+(\d+)", info)
    print("pdf %.3f %d %d" % (exported, int(pages.group(1)) if pages else 0, os.path.getsize(pdf)), flush=True)


main()
