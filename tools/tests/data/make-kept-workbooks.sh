#!/bin/sh
# Makes kept-libreoffice.xls (LibreOffice Calc: print setup, names, a chart, a conditional format,
# validation, protection, hidden lines and sheets, a column group, rich text, looks, an array
# formula, a link, a border, frozen panes and a zoom) and kept-xlwt.xls (python3-xlwt: the 1904
# date system, the palette, a dotted fill, split panes, a zoom, print setup, protection and
# number formats), the workbooks a save must give back as read.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
profile=$(mktemp -d)
/usr/bin/python3 "$here/../KeptWorkbookOffice.py" "soffice -env:UserInstallation=file://$profile --headless" make \
  "$here/kept-libreoffice.xls"
/usr/bin/python3 "$here/../KeptWorkbookXlrd.py" make "$here/kept-xlwt.xls"
rm -rf "$profile"
