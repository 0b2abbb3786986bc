// Served from the folder the build makes for a static host, whose page links its manifest, the
// page registers its service worker (servicio.js), which keeps it for when there is no network:
// the page is then an installable app. Opened from disk, or as the one file anywhere, it
// registers nothing; and without the worker it works all the same.
function registerServiceWorker() {
    if (!document.querySelector('link[rel="manifest"]') || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('servicio.js').catch(() => {});
}
