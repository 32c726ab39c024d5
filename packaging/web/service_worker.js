// Keeps the site's files, so that a player who has opened the game once
// plays it with no connection. With a connection every file comes from the
// site as it is now, and is kept; only without one are the kept files
// served. The files are kept under the name of the build they belong to,
// which the build writes here: a new build's worker keeps its own files and
// drops the old ones. The levels are kept as the site last served them.
'use strict';

const BUILD = '@BUILD@';
const KEPT = 'vennork-' + BUILD;
const FILES = [@FILES@];
const LEVEL_COUNT = 12;
const LEVELS = Array.from({length: LEVEL_COUNT},
                          (_, i) => encodeURI('\u5173\u5361/\u5173\u5361' + (i + 1) + '.map'));
const PAGE = new URL('./', self.location).href;
const KEPT_URLS = new Set([PAGE, ...FILES.concat(LEVELS).map(name => new URL(name, PAGE).href)]);

self.addEventListener('install', event => {
  event.waitUntil(caches.open(KEPT)
                      .then(cache => cache.addAll(
                                FILES.concat(LEVELS).map(name => new Request(name, {cache: 'no-cache'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
                      .then(names => Promise.all(names.filter(name => name.startsWith('vennork-') && name !== KEPT)
                                                     .map(name => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The name a site's file is kept under: the page's own for the folder's.
const keptName = url => url === PAGE ? PAGE + 'index.html' : url;

const keptCopy = async request => {
  const cache = await caches.open(KEPT);
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  return (await cache.match(keptName(url.href))) || Response.error();
};

// The same file as kept, by what the server says of it.
const sameFile = (kept, response) => kept && ['ETag', 'Last-Modified', 'Content-Length'].every(
    header => kept.headers.get(header) === response.headers.get(header));

const fromTheSite = async request => {
  const url = request.url.split(/[?#]/)[0];
  let response;
  try {
    response = await fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'});
  } catch (error) {
    return keptCopy(request);
  }
  if (response.ok && KEPT_URLS.has(url)) {
    const copy = response.clone();
    caches.open(KEPT).then(async cache => {
      if (!sameFile(await cache.match(keptName(url)), copy)) await cache.put(keptName(url), copy);
    });
  }
  return response;
};

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET' || !event.request.url.startsWith(PAGE)) return;
  event.respondWith(fromTheSite(event.request));
});
