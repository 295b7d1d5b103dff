// The game's service worker: keeps one version of the game (the files this
// build named, all of them) so the game starts and plays offline. A version
// is cached whole before it serves anything, and each page start is served
// by one version only; the next version takes over at a start after it is
// cached (the page asks it to), never in the middle of a game.
var VERSION = "@WORDVEIL_VERSION@";
var FILES = @WORDVEIL_CACHED@;
var CACHE = "wordveil-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: "reload" }); }));
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("wordveil-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// A page that starts while a newer version waits asks it to take over, then reloads.
self.addEventListener("message", function (event) {
  if (event.data === "wordveil-take-over") self.skipWaiting();
});

var scope = new URL(self.registration.scope);
function cachedName(url) {
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var name = url.pathname.slice(scope.pathname.length) || "./";
  if (name === "index.html") name = "./";
  return FILES.indexOf(name) >= 0 ? name : null;
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  var name = cachedName(url);
  // The game's page is this version's page, so the files it names are this
  // version's too (the address's query, a challenge link, is read by the
  // page). Other pages of the site (a link's landing page) are the server's.
  if (request.mode === "navigate" && name !== "./") return;
  if (!name) return;  // the game's server (sign-in, boards, links): always the network
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) { return hit || fetch(request); });
  }));
});
