// How a control starts a drag of its own, what kind of drag it is, and where
// a drag stands over a control.
#pragma once

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
