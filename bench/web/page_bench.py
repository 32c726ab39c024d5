#!/usr/bin/python3
"""The game's page in headless Chromium, measured from outside.

Idle: processor time (user and system, from /proc/PID/stat) of the page's
renderer process while nobody touches the game, over 5 s on each screen and
with the help dialog open. Goal: no more than 0.5% of one core.

Latency: from a real pointer release (its event's time stamp) to the
canvas changed by it (the game's next putImageData on the canvas, seen by a
wrapper the bench puts on the page's canvas context), over 100 drags that
each move a piece. Goals: median under 4 ms, worst under 16.7 ms (a frame).

Run by hand, on a Release web build:
  /usr/bin/python3 bench/web/page_bench.py [BUILD_DIR] [seconds] [drags]
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
from browser import Pointer, canvas_point, headless_chromium, site_server, wait_until  # noqa: E402

IDLE_GOAL_PERCENT = 0.5
MEDIAN_GOAL_MS = 4.0
WORST_GOAL_MS = 16.7
# Long enough for the screen just shown to have finished drawing.
SETTLE_SECONDS = 1.0
# The renderer does about 0.15 s of work of its own some 30 s after the page
# loads, with nobody touching it (seen in 2.5 s steps over a minute: only then
# and during loading): the measures begin after it.
AFTER_LOADING_SECONDS = 40.0
TICKS = os.sysconf('SC_CLK_TCK')


def descendants(pid):
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open('/proc/%s/stat' % entry) as f:
                    parent = int(f.read().rsplit(')', 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def renderers(driver):
    pids = []
    for pid in descendants(driver.service.process.pid):
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                if b'--type=renderer' in f.read():
                    pids.append(pid)
        except OSError:
            pass
    return pids


def cpu_ticks(pids):
    total = 0
    for pid in pids:
        try:
            with open('/proc/%d/stat' % pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total


def idle_percent(driver, seconds):
    time.sleep(SETTLE_SECONDS)
    pids = renderers(driver)
    before, start = cpu_ticks(pids), time.monotonic()
    time.sleep(seconds)
    used, elapsed = cpu_ticks(pids) - before, time.monotonic() - start
    return 100.0 * used / TICKS / elapsed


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


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    drags = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    site = open(os.path.join(build, 'vennork_site')).read().strip()
    ok = True
    with site_server(site) as url, headless_chromium() as driver:
        driver.get(url)
        canvas = driver.find_element('id', 'game')
        wait_until(lambda: canvas.get_attribute('hidden') is None)
        pointer = Pointer(driver)
        time.sleep(AFTER_LOADING_SECONDS)

        def click(x, y):
            pointer.perform([('move',) + canvas_point(driver, canvas, x, y), ('down',), ('up',)])

        print('Renderer processor time at rest, %.0f s each (goal <= %.1f%% of a core):'
              % (seconds, IDLE_GOAL_PERCENT))
        screens = [('main menu', None), ('about', (250, 250)), ('main menu again', (470, 320)),
                   ('level choice', (250, 150)), ('puzzle, level 1', (65, 75)),
                   ('help dialog open', (450, 175))]
        for name, press in screens:
            if press:
                click(*press)
            percent = idle_percent(driver, seconds)
            ok = ok and percent <= IDLE_GOAL_PERCENT
            print('  %-18s %6.3f%%' % (name, percent))
        driver.find_element('tag name', 'body').send_keys('\n')
        wait_until(lambda: not driver.find_elements('css selector', '.dialog'))

        driver.execute_script(WATCH_CANVAS, canvas)
        latencies = []
        # The soldier under 曹操 down and back up again: every release moves it.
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
            if not pair:
                print('  drag %d: the canvas did not change' % i)
                ok = False
                continue
            latencies.append(pair[1] - pair[0])
        latencies.sort()
        median, worst = statistics.median(latencies), latencies[-1]
        ok = ok and median < MEDIAN_GOAL_MS and worst < WORST_GOAL_MS
        print('Pointer release to changed canvas over %d drags: median %.2f ms, worst %.2f ms '
              '(goals < %.1f ms, < %.1f ms)' % (len(latencies), median, worst, MEDIAN_GOAL_MS,
                                                WORST_GOAL_MS))
    print('all goals met' if ok else 'a goal was missed')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
