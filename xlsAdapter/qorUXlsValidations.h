// Data validation of a worksheet, kept as read among its other records: a DVAL record then one DV
// record per rule. Each rule's ranges and formulas follow the rows and columns inserted and deleted,
// as a conditional format's do.
#pragma once

class TBaseRecordList;
struct TSheetInfo;

// Rows (columns) inserted (counts > 0) or deleted (counts < 0) at aRowPos (aColPos) of the sheet
// whose records Records holds: each rule's ranges move, grow with rows inserted inside them and
// shrink with rows deleted from them; a rule whose every cell was deleted goes, and the DVAL
// record's count with it. References in the rules' formulas follow as a cell formula's do. A rule
// whose bytes do not parse stays as read.
void ArrangeValidations(TBaseRecordList& Records, int aRowPos, int aRowCount, int aColPos, int aColCount,
                        const TSheetInfo& SheetInfo);
