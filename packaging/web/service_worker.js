// Keeps the site's files, so that a player who has opened the game once
// plays it with no connection. The files are kept under the name of the
// build they belong to, which the build writes here: a new build's worker
// keeps its own files and drops the old ones.
//
// The page always comes from the site when there is a connection, so that a
// new build is served at the first visit after it. The files the page loads
// carry the name of the page's build in their address: those of this
// worker's build are served as kept, at once, without asking the site; any
// other copy of a kept file comes from the site as it is now, and is kept
// unless it is another build's.
// Only without a connection are the kept files served for those. The levels
// are always asked of the site, and kept as it last served them.
'use strict';

const BUILD = '@BUILD@';
const KEPT = 'vennork-' + BUILD;
const FILES = [@FILES@];
const LEVEL_COUNT = 12;
const LEVELS = Array.from({length: LEVEL_COUNT},
                          (_, i) => encodeURI('\u5173\u5361/\u5173\u5361' + (i + 1) + '.map'));
const PAGE = new URL('./', self.location).href;
const KEPT_URLS = new Set([PAGE, ...FILES.concat(LEVELS).map(name => new URL(name, PAGE).href)]);
const LEVEL_URLS = new Set(LEVELS.map(name => new URL(name, PAGE).href));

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

const keptCopy = async url => {
  const cache = await caches.open(KEPT);
  return (await cache.match(keptName(url))) || Response.error();
};

// The same file as kept, by what the server says of it.
const sameFile = (kept, response) => kept && ['ETag', 'Last-Modified', 'Content-Length'].every(
    header => kept.headers.get(header) === response.headers.get(header));

// The file as the site serves it now, kept unless it is another build's.
const fromTheSite = async (request, url, keep) => {
  let response;
  try {
    response = await fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'});
  } catch (error) {
    return keptCopy(url);
  }
  if (response.ok && keep) {
    const copy = response.clone();
    caches.open(KEPT).then(async cache => {
      if (!sameFile(await cache.match(keptName(url)), copy)) await cache.put(keptName(url), copy);
    });
  }
  return response;
};

// A kept file of this build, asked for by a page of this build; the site's
// copy if the build has not been kept (yet).
const ofThisBuild = async (request, url) => {
  const cache = await caches.open(KEPT);
  return (await cache.match(keptName(url))) || fromTheSite(request, url, true);
};

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const address = new URL(request.url);
  const build = address.searchParams.get('build');
  address.search = '';
  address.hash = '';
  const url = address.href;
  // Files that are not the site's own go to the site as they would with no worker.
  if (!KEPT_URLS.has(url)) return;
  const asked = build === BUILD && request.mode !== 'navigate' && !LEVEL_URLS.has(url)
      ? ofThisBuild(request, url) : fromTheSite(request, url, build === null || build === BUILD);
  event.respondWith(asked);
});
