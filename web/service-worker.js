// Keeps the game's files for playing offline. Answers from the network when
// it can, so a new build shows at once, and from the files kept otherwise.
// The build writes in its stamp and the list (cmake/WebSite.cmake): a new
// build makes a new store and the old one goes.
const kStore = "endless-gambit-@EG_BUILD@";
const kFiles = ["./",@EG_FILES@
];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(kStore).then(store => store.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith("endless-gambit-") && n !== kStore)
                                    .map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(kStore).then(store => store.put(request, copy)));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })
    .then(kept => kept || Response.error())));
});
