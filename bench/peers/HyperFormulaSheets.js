// The sheets of BenchSpreadRecalc computed by HyperFormula: the chain and the fan of ROWS
// formulas, and RANGES formulas each summing the 65,535 cells of column A. For each: the
// time to build and compute the sheet, to change one input and read a dependent again, to
// recalculate everything, and the heap the sheet took.
// Prints "shape build_ms change_ms value recalc_ms heap_mb" lines.
// Usage: node --expose-gc HyperFormulaSheets.js ROWS RANGES
const path = require('path');
const { HyperFormula } = require(path.join(__dirname, '../../tools/peers/node_modules/hyperformula'));

const rows = Number(process.argv[2] || 100000);
const ranges = Number(process.argv[3] || 1000);
const rangeRows = 65535;

function sheet(shape) {
  const data = [];
  if (shape === 'ranges') {
    for (let r = 1; r <= rangeRows; ++r) data.push([r, r <= ranges ? `=SUM(A1:A${rangeRows})*2` : null]);
    return data;
  }
  for (let r = 1; r <= rows; ++r) {
    if (shape === 'chain') data.push([r === 1 ? 1 : null, r === 1 ? '=A1+1' : `=B${r - 1}+1`]);
    else data.push([r === 1 ? 1 : null, `=$A$1+${r}`]);
  }
  return data;
}

function heapUsed() {
  if (global.gc) global.gc();
  return process.memoryUsage().heapUsed;
}

for (const shape of ['chain', 'fan', 'ranges']) {
  const data = sheet(shape);
  const height = shape === 'ranges' ? rangeRows : rows;
  const before = heapUsed();
  let start = process.hrtime.bigint();
  const hf = HyperFormula.buildFromArray(data, { licenseKey: 'gpl-v3', maxRows: height + 10 });
  const build = Number(process.hrtime.bigint() - start) / 1e6;
  const heap = (heapUsed() - before) / (1024 * 1024);
  // The chain and the fan change their input A1; the ranges a cell inside every range.
  const changed = shape === 'ranges' ? 4 : 0;
  const read = shape === 'chain' ? rows - 1 : 0;
  start = process.hrtime.bigint();
  hf.setCellContents({ sheet: 0, col: 0, row: changed }, [[2]]);
  const value = hf.getCellValue({ sheet: 0, col: 1, row: read });
  const change = Number(process.hrtime.bigint() - start) / 1e6;
  start = process.hrtime.bigint();
  hf.rebuildAndRecalculate();
  const recalc = Number(process.hrtime.bigint() - start) / 1e6;
  console.log(`${shape} ${build.toFixed(3)} ${change.toFixed(3)} ${value} ${recalc.toFixed(3)} ${heap.toFixed(1)}`);
  hf.destroy();
}
