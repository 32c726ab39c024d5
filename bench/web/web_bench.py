"""What the web benches share: the machine's load average, printed beside
their figures, and the timing of a pointer release, from the
release's event time stamp to the next putImageData on the canvas (seen by a
wrapper the bench puts on the page's canvas context), over drags that move
the first level's soldier under 曹操 down and back up again, so that every
release moves it."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from browser import Pointer, canvas_point, wait_until  # noqa: E402

def load_average():
    with open('/proc/loadavg') as f:
        one, five, fifteen = f.read().split()[:3]
    return 'load average %s, %s, %s on %d cores' % (one, five, fifteen, os.cpu_count())


WATCH_CANVAS = """
const canvas = arguments[0];
window.benchReleases = [];
window.benchPuts = [];
window.addEventListener('pointerup', e => benchReleases.push(e.timeStamp), true);
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  if (this.canvas === canvas) benchPuts.push(performance.now());
  return put.apply(this, args);
};
"""


def release_latencies(driver, canvas, drags):
    """Yields, for each drag in turn, its number from 0 and its release to
    the changed canvas in ms, or None when the canvas did not change."""
    pointer = Pointer(driver)
    driver.execute_script(WATCH_CANVAS, canvas)
    for i in range(drags):
        dy = 1 if i % 2 == 0 else -1
        x, y = 125, (225 if dy == 1 else 275)
        driver.execute_script('benchReleases.length = 0; benchPuts.length = 0;')
        pointer.perform([('move',) + canvas_point(driver, canvas, x, y), ('down',),
                         ('move',) + canvas_point(driver, canvas, x, y + 20 * dy),
                         ('move',) + canvas_point(driver, canvas, x, y + 40 * dy)])
        driver.execute_script('benchPuts.length = 0;')
        pointer.perform([('up',)])
        pair = wait_until(lambda: driver.execute_script(
            'return benchReleases.length && benchPuts.length ? [benchReleases[0], benchPuts[0]] : null;'), 5)
        yield i, (pair[1] - pair[0] if pair else None)
