#!/bin/sh
# Makes kept-libreoffice.xls (LibreOffice Calc: print setup, names, a chart, a conditional format,
# validation, protection, hidden lines and sheets, a column group, rich text, looks, an array
# formula, a link, a border and a zoom) and kept-xlwt.xls (python3-xlwt: the 1904 date system,
# the palette, a dotted fill, split panes on one sheet and frozen panes on the other, a zoom, a
# default column width, an empty text, print setup, protection and number formats), the workbooks
# a save must give back as read. (LibreOffice freezes the first sheet's panes in its view alone:
# a document it opens hidden has no view, and the file it writes holds none.)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
profile=$(mktemp -d)
/usr/bin/python3 "$here/../KeptWorkbookOffice.py" "soffice -env:UserInstallation=file://$profile --headless" make \
  "$here/kept-libreoffice.xls"
/usr/bin/python3 "$here/../KeptWorkbookXlrd.py" make "$here/kept-xlwt.xls"
rm -rf "$profile"
