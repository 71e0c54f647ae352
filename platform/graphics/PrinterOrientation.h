// Which way up a printed page lies, which print settings keep without a printer.
#pragma once

enum TPrinterOrientation { poPortrait, poLandscape };
