// Keeps the game's files for playing offline after the first visit. The page is fetched from the
// network first when it can be (a new version is seen at once), from the copy kept otherwise.
const kept = 'unveil-v2';
const files = ['./', 'index.html', 'index.js', 'index.wasm', 'first.js', 'first.data', 'menus.js', 'menus.data',
               'levels.js', 'levels.data', 'manifest.webmanifest', 'icon-64.png', 'icon-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kept).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== kept).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(fetch(event.request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      caches.open(kept).then((cache) => cache.put(event.request, copy));
    }
    return answer;
  }).catch(() => caches.match(event.request)));
});
