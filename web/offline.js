// After one visit the page opens and runs with the network gone: its service worker keeps the
// page's files. Browsers give service workers only to pages served over https or from this
// computer (a secure context); elsewhere, and where the worker cannot be had, the page runs from
// the network as before, and says so in the console only.
export function keepForOffline() {
  const served = window.location.protocol === 'https:' || window.location.protocol === 'http:';
  if (!served || !window.isSecureContext || !('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('service_worker.js').catch((error) => {
    console.warn(`The page is not kept for use offline: ${error.message}`);
  });
}
