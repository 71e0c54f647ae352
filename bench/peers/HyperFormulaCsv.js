// HyperFormula doing what formulacalc does, as a whole process: reads a CSV file of numbers and
// formulas (comma-separated, no quotes), computes it and prints it back with each formula
// replaced by its value. Usage: node HyperFormulaCsv.js FILE.csv
const fs = require('fs');
const path = require('path');
const { HyperFormula } = require(path.join(__dirname, '../../tools/peers/node_modules/hyperformula'));

const rows = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter((line) => line.length > 0)
  .map((line) => line.split(',').map((field) => (field.startsWith('=') || isNaN(Number(field)) ? field : Number(field))));
const hf = HyperFormula.buildFromArray(rows, { licenseKey: 'gpl-v3', maxRows: rows.length + 10 });
const values = hf.getSheetValues(0);
const out = fs.openSync('/dev/stdout', 'w');
let chunk = '';
for (const row of values) {
  chunk += row.join(',') + '\n';
  if (chunk.length > 1 << 16) {
    fs.writeSync(out, chunk);
    chunk = '';
  }
}
fs.writeSync(out, chunk);
