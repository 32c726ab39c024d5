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

// The module's bytes as they arrive, against the size the build wrote into
// the bar (what arrives is counted after any compression of the transfer).
const fetchModule = async () => {
  const bar = document.getElementById('loading-bar');
  let response;
  try {
    response = await fetch('vennork.wasm', {credentials: 'same-origin'});
  } catch (error) {
    throw 'failure-download';
  }
  if (!response.ok || !response.body) throw 'failure-download';
  const total = bar.max;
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
    bar.value = Math.min(received, total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
};

const start = () => {
  if (location.protocol === 'file:') return show('failure-file');
  if (typeof WebAssembly !== 'object') return show('failure-webassembly');
  window.Module = {
    instantiateWasm(imports, receive) {
      fetchModule()
          .then(bytes => WebAssembly.instantiate(bytes, imports).catch(() => {
            throw 'failure-damaged';
          }))
          .then(result => receive(result.instance))
          .catch(failure => show(typeof failure === 'string' ? failure : 'failure-damaged'));
      return {};
    },
  };
  const script = document.createElement('script');
  script.src = 'vennork.js';
  script.onerror = () => show('failure-download');
  document.body.append(script);
};
start();
