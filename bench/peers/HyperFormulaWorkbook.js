// The workbooks of BenchSpreadWorkbook computed by HyperFormula: SHEETS sheets, each but the
// last reading the next one's A1 plus 1, and a sum over column A of another sheet holding
// FILLED numbers down it (over the whole sheet, as ours sums, it runs out of heap). Prints
// "shape size build_ms" lines, the time to build and compute the workbook.
// Usage: node HyperFormulaWorkbook.js SHEETS... -- FILLED...
const path = require('path');
const { HyperFormula } = require(path.join(__dirname, '../../tools/peers/node_modules/hyperformula'));

const split = process.argv.indexOf('--');
const sheetCounts = process.argv.slice(2, split).map(Number);
const filledCounts = process.argv.slice(split + 1).map(Number);
const options = { licenseKey: 'gpl-v3', maxRows: 65536, maxColumns: 256 };

function timed(sheets) {
  const start = process.hrtime.bigint();
  const hf = HyperFormula.buildFromSheets(sheets, options);
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  hf.destroy();
  return ms;
}

for (const count of sheetCounts) {
  const sheets = {};
  for (let k = 0; k < count; ++k) sheets[`S${k}`] = [[k + 1 === count ? 1 : `=S${k + 1}!A1+1`]];
  console.log(`sheets ${count} ${timed(sheets).toFixed(3)}`);
}
for (const filled of filledCounts) {
  const data = [];
  for (let r = 0; r < filled; ++r) data.push([r + 1]);
    // Over A1:IV65536 the peer runs out of heap and prints nothing: it sums the column alone.
  console.log(`range ${filled} ${timed({ S0: [['=SUM(S1!A1:A65536)']], S1: data }).toFixed(3)}`);
}
