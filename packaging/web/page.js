// Starts the game in the page and says what happens meanwhile: the module's
// download on a bar, until the game's first screen shows on the canvas, and
// in the bar's place what went wrong when the game cannot start. Once the
// game has been played here, the site's service worker keeps its files for
// playing with no connection.
'use strict';

const show = id => {
  document.getElementById('loading').hidden = true;
  document.getElementById(id).hidden = false;
};

// The canvas shows with the game's first screen, which replaces the bar.
// Only then does the service worker begin keeping the files, so that on a
// slow connection its copies take nothing from the first download.
const canvas = document.getElementById('game');
new MutationObserver((changes, observer) => {
  if (canvas.hidden) return;
  document.getElementById('loading').hidden = true;
  observer.disconnect();
  if (navigator.serviceWorker) {
    navigator.serviceWorker.register('service_worker.js').catch(() => {});
  }
}).observe(canvas, {attributes: true, attributeFilter: ['hidden']});

// The files this page loads are those of its build, which it names in their
// addresses as the page names it in this script's: the service worker then
// serves its kept copies at once, and a page of a newer build than the kept
// one is never given the older files.
const build = new URL(document.currentScript.src).search;

// The module's download, counted on the bar against the size the build
// wrote into it (what arrives is counted after any compression of the
// transfer), while the browser compiles it as it arrives, keeping the
// compiled code for the next visit. A server that does not call the module
// WebAssembly has it compiled from the bytes counted.
const counted = async response => {
  const bar = document.getElementById('loading-bar');
  const chunks = [];
  let received = 0;
  const reader = response.body.getReader();
  for (;;) {
    let part;
    try {
      part = await reader.read();
    } catch (error) {
      throw 'failure-download';
    }
    if (part.done) break;
    chunks.push(part.value);
    received += part.value.length;
    bar.value = Math.min(received, bar.max);
  }
  return chunks;
};

const compile = async () => {
  let response;
  try {
    response = await fetch('vennork.wasm' + build, {credentials: 'same-origin'});
  } catch (error) {
    throw 'failure-download';
  }
  if (!response.ok || !response.body) throw 'failure-download';
  const chunks = counted(response.clone());
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (error) {
    if (error instanceof WebAssembly.CompileError) {
      await chunks;  // a download cut short is a failed download
      throw 'failure-damaged';
    }
  }
  try {
    return await WebAssembly.compile(await new Blob(await chunks).arrayBuffer());
  } catch (error) {
    throw typeof error === 'string' ? error : 'failure-damaged';
  }
};

const start = () => {
  if (location.protocol === 'file:') return show('failure-file');
  if (typeof WebAssembly !== 'object') return show('failure-webassembly');
  // The module downloads and compiles while the game's script loads.
  const compiled = compile();
  compiled.catch(() => {});
  window.Module = {
    instantiateWasm(imports, receive) {
      compiled.then(module => WebAssembly.instantiate(module, imports).catch(() => {
        throw 'failure-damaged';
      }))
          .then(instance => receive(instance))
          .catch(failure => show(typeof failure === 'string' ? failure : 'failure-damaged'));
      return {};
    },
  };
  const script = document.createElement('script');
  script.src = 'vennork.js' + build;
  script.onerror = () => show('failure-download');
  document.body.append(script);
};
start();
