// The suite's output lines, kept for the test that reads them.
var Module = {
  kitLines: [],
  print: line => Module.kitLines.push(line),
  printErr: line => Module.kitLines.push(line),
};
