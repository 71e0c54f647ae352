"""Types the cells of a CSV file into a new LibreOffice Calc sheet as a person would and prints
each cell as Calc shows it, a line a row, the cells comma-separated. A value typed takes the
format Calc gives such typing (a date, a time, a date and time, a percentage); a formula is
entered through the cell's formula, so that Calc gives its result the format it infers.

Usage: TypedInLibreOffice.py PROFILE-FOLDER PIPE-NAME FILE.csv (needs soffice and python3-uno)."""
import csv
import re
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import Locale

TYPED_FORMATS = [(r"^\d{4}-\d\d-\d\d$", "YYYY-MM-DD"), (r"^\d{4}-\d\d-\d\d \d+:\d\d$", "YYYY-MM-DD HH:MM"),
                 (r"^\d+:\d\d$", "H:MM"), (r"^[\d.]+%$", "0%")]


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    # Calc takes minutes to start on a loaded machine.
    for _ in range(3000):
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            time.sleep(0.2)
    raise SystemExit("LibreOffice did not answer on pipe " + pipe)


def main():
    profile, pipe, source = sys.argv[1:4]
    office = subprocess.Popen(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--invisible",
                               "--norestore", "--accept=pipe,name=%s;urp;" % pipe],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        context = connect(pipe)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", True
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
        sheet = doc.Sheets.getByIndex(0)
        formats = doc.NumberFormats
        locale = Locale("en", "US", "")

        def key(code):
            found = formats.queryKey(code, locale, False)
            return found if found >= 0 else formats.addNew(code, locale)

        with open(source, encoding="utf-8") as f:
            rows = list(csv.reader(f))
        for r, row in enumerate(rows):
            for c, text in enumerate(row):
                if not text:
                    continue
                cell = sheet.getCellByPosition(c, r)
                for pattern, code in TYPED_FORMATS:
                    if re.match(pattern, text):
                        cell.NumberFormat = key(code)
                cell.setFormula(text)
        doc.calculateAll()
        for r, row in enumerate(rows):
            print(",".join(sheet.getCellByPosition(c, r).getString() for c in range(len(row))))
        doc.close(True)
    finally:
        office.terminate()
        office.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
