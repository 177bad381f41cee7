#!/usr/bin/python3
# Reads cells of the first sheet of the document open in a running LibreOffice Calc over
# its UNO socket: calc_cells.py PORT COLUMNS ROWS. Prints one line per row, cells
# separated by tabs; waits up to 90 s for the office to accept the connection.
import sys
import time

import uno

port, columns, rows = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext(
    "com.sun.star.bridge.UnoUrlResolver", local)
deadline = time.time() + 90
while True:
    try:
        context = resolver.resolve(
            "uno:socket,host=127.0.0.1,port=%d;urp;StarOffice.ComponentContext" % port)
        break
    except Exception:
        if time.time() > deadline:
            sys.exit("no connection to the office")
        time.sleep(0.2)
desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
document = desktop.getCurrentComponent()
while document is None or not hasattr(document, "Sheets"):
    if time.time() > deadline:
        sys.exit("no spreadsheet open")
    time.sleep(0.2)
    document = desktop.getCurrentComponent()
sheet = document.Sheets.getByIndex(0)
for row in range(rows):
    print("\t".join(sheet.getCellByPosition(c, row).getString() for c in range(columns)))
