// Notes when the canvas first shows its pixels, by the page's clock (from
// the navigation's start): at the first frame after it is shown.
const probedCanvas = document.getElementById('game');
new MutationObserver((changes, observer) => {
  if (probedCanvas.hidden) return;
  observer.disconnect();
  requestAnimationFrame(() => { window.benchShownAt = performance.now(); });
}).observe(probedCanvas, {attributes: true, attributeFilter: ['hidden']});
