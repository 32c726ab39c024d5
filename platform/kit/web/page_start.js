// Runs in the page before the game starts. The levels are served files
// beside the page, fetched into the program's file system under its working
// directory, where the game reads them as it does on the desktop: a level
// author changes a level by replacing the served file. They are asked of the
// site at every start, as soon as this script runs, while the module
// compiles.
const vennorkLevels = (() => {
  const LEVEL_COUNT = 12;
  const folder = '\u5173\u5361';  // 关卡
  const fetches = [];
  for (let level = 1; level <= LEVEL_COUNT; ++level) {
    const name = folder + '/' + folder + level + '.map';
    fetches.push(fetch(encodeURI(name), {cache: 'no-cache'})
                     .then(response => response.ok ? response.arrayBuffer() : null)
                     .catch(() => null)
                     .then(bytes => ({name, bytes})));
  }
  return {folder, files: Promise.all(fetches)};
})();
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  addRunDependency('levels');
  vennorkLevels.files.then(files => {
    FS.mkdir(FS.cwd() + '/' + vennorkLevels.folder);
    for (const file of files) {
      // A level that could not be fetched is missing, as a missing file is on the desktop.
      if (file.bytes) FS.writeFile(FS.cwd() + '/' + file.name, new Uint8Array(file.bytes));
    }
    removeRunDependency('levels');
  });
});

// The game ends once it has found another copy of itself, its name or its
// window, in another tab of this browser: the page says so in its place. (The
// script also passes here once when the game first waits and hands the page
// back.) The end unwinds the game through the browser, which would report it
// as an error: it is none.
Module.quit = (status, toThrow) => {
  if (Module.vennorkWindowElsewhere) document.getElementById('another-tab').hidden = false;
  throw toThrow;
};
const isTheGamesEnd = error => error instanceof Object && error.name === 'ExitStatus';
addEventListener('error', event => {
  if (isTheGamesEnd(event.error)) event.preventDefault();
});
addEventListener('unhandledrejection', event => {
  if (isTheGamesEnd(event.reason)) event.preventDefault();
});
