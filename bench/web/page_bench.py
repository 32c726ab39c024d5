#!/usr/bin/python3
"""The game's page measured from outside, in each browser engine the tests
use (headless Chromium, Firefox ESR, WebKitGTK's MiniBrowser), on a copy of
the built site served from this machine, beside a floor page on the same
server (floor.html: the same page, style and canvas, drawing the menu's
picture at once). The floor page lies in the game's folder, so the game's
service worker controls it too; the worker looks at the floor's own files
and leaves them to the network, as a page without a worker gets them, and
gives the style the floor shares with the game from the site, as it gives
any page that names no build. The machine's load average is printed before
the engines and after each.

Navigation to the menu's pixels: from the navigation's start to the first
frame after the canvas shows (bench_probe.js, put into both pages), the game
and the floor in interleaved rounds with a warm cache, as a returning
player's; median and range. Goal: the game within 2.5× the floor in
Chromium; the others reported.

Download: the bytes a first visit transfers, as the browser reports them
(the page and every file it fetches; this server compresses nothing).

Latency: from a real pointer release (its event's time stamp) to the canvas
changed by it (the game's next putImageData on the canvas, seen by a wrapper
the bench puts on the canvas context), over the drags that each move a
piece: median and p99. Goals: median under 4 ms, p99 under 16.7 ms.

Idle: processor time (user and system, from /proc/PID/stat) of the
processes that run the page (Chromium's renderers, Firefox's web content
processes, found by their name, WebKit's web processes) while nobody touches
the game, over some seconds on the menu, on level 1 and with the help
dialog open. Goal: no more than 0.5% of one core.

Run by hand, on a Release web build:
  /usr/bin/python3 bench/web/page_bench.py [BUILD_DIR] [ENGINES] [rounds] [drags]
such as bench/web/page_bench.py build-web chromium,firefox,webkit 9 100
"""
import contextlib
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(SOURCE, 'tests', 'web'))
import browser  # noqa: E402
import web_bench  # noqa: E402

NAVIGATION_GOAL_RATIO = 2.5
IDLE_GOAL_PERCENT = 0.5
MEDIAN_GOAL_MS = 4.0
P99_GOAL_MS = 16.7
IDLE_SECONDS = 5.0
# Long enough for the screen just shown to have finished drawing.
SETTLE_SECONDS = 1.0
# Chromium's renderer does about 0.15 s of work of its own some 30 s after
# the page loads, with nobody touching it: the idle measures begin after it.
AFTER_LOADING_SECONDS = 40.0
TICKS = os.sysconf('SC_CLK_TCK')
# The processes that run the page, by their command line or their name.
PAGE_PROCESSES = {
    'chromium': lambda cmdline, name: b'--type=renderer' in cmdline,
    'firefox': lambda cmdline, name: name == 'Isolated Web Co',
    'webkit': lambda cmdline, name: name.startswith('WebKitWebProces'),
}


@contextlib.contextmanager
def bench_site(build):
    """A copy of the site with the probe in the game's page, and the floor."""
    site = open(os.path.join(build, 'vennork_site')).read().strip()
    with tempfile.TemporaryDirectory(prefix='vennork-bench-') as folder:
        copy = os.path.join(folder, 'site')
        shutil.copytree(site, copy)
        page = os.path.join(copy, 'index.html')
        with open(page, encoding='utf-8') as f:
            text = f.read()
        with open(page, 'w', encoding='utf-8') as f:
            f.write(text.replace('<script src=', '<script src="bench_probe.js"></script>\n<script src=', 1))
        for name in ('floor.html', 'floor.js', 'bench_probe.js'):
            shutil.copy(os.path.join(HERE, name), copy)
        shutil.copy(os.path.join(SOURCE, 'assets', 'MENU.jpg'), copy)
        yield copy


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


def page_processes(driver):
    top = driver.process.pid if hasattr(driver, 'process') else driver.service.process.pid
    chosen = PAGE_PROCESSES[browser.ENGINE]
    pids = []
    for pid in descendants(top):
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                cmdline = f.read()
            with open('/proc/%d/comm' % pid) as f:
                name = f.read().strip()
        except OSError:
            continue
        if chosen(cmdline, name):
            pids.append(pid)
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
    pids = page_processes(driver)
    before, start = cpu_ticks(pids), time.monotonic()
    time.sleep(seconds)
    used, elapsed = cpu_ticks(pids) - before, time.monotonic() - start
    return 100.0 * used / TICKS / elapsed


TRANSFERRED = """
const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
return [entries.reduce((sum, e) => sum + (e.transferSize || 0), 0),
        entries.reduce((sum, e) => sum + (e.encodedBodySize || 0), 0)];
"""

def shown_at(driver, url):
    driver.get('about:blank')
    driver.get(url)
    return browser.wait_until(lambda: driver.execute_script('return window.benchShownAt || null;'), 20)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def measure(engine, site, rounds, drags):
    """Prints the engine's figures; whether its goals are met."""
    ok = True
    print('== %s' % engine)
    with browser.site_server(site) as url, browser.open_browser() as driver:
        game_url, floor_url = url, url + 'floor.html'
        # The first visit: what it downloads.
        driver.get(game_url)
        canvas = driver.find_element('id', 'game')
        browser.wait_until(lambda: canvas.get_attribute('hidden') is None, 30)
        transferred, bodies = driver.execute_script(TRANSFERRED)
        if transferred:
            print('  first visit downloads %.0f kB (bodies %.0f kB)' % (transferred / 1000, bodies / 1000))
        else:
            print('  first visit: the browser reports no transfer sizes (bodies %.0f kB)' % (bodies / 1000))

        game, floor = [], []
        for _ in range(rounds):
            floor.append(shown_at(driver, floor_url))
            game.append(shown_at(driver, game_url))
        ratio = statistics.median(game) / statistics.median(floor)
        if engine == 'chromium':
            ok = ok and ratio <= NAVIGATION_GOAL_RATIO
        print('  navigation to the menu\'s pixels: %.0f ms (%.0f–%.0f) against the floor %.0f ms '
              '(%.0f–%.0f): %.2f×%s' % (statistics.median(game), min(game), max(game),
                                        statistics.median(floor), min(floor), max(floor), ratio,
                                        ' (goal <= %.1f×)' % NAVIGATION_GOAL_RATIO
                                        if engine == 'chromium' else ''))

        canvas = driver.find_element('id', 'game')
        pointer = browser.Pointer(driver)

        def click(x, y):
            pointer.perform([('move',) + browser.canvas_point(driver, canvas, x, y), ('down',), ('up',)])

        time.sleep(AFTER_LOADING_SECONDS)
        idle = []
        for name, press in (('main menu', None), ('puzzle, level 1', [(250, 150), (65, 75)]),
                            ('help dialog open', [(450, 175)])):
            for point in press or []:
                click(*point)
                time.sleep(0.3)
            percent = idle_percent(driver, IDLE_SECONDS)
            idle.append('%s %.2f%%' % (name, percent))
            ok = ok and percent <= IDLE_GOAL_PERCENT
        print('  page processes at rest, %.0f s each: %s (goal <= %.1f%%)'
              % (IDLE_SECONDS, ', '.join(idle), IDLE_GOAL_PERCENT))
        browser.press_key(driver, 'Enter')
        browser.wait_until(lambda: not driver.find_elements('css selector', '.dialog'))

        latencies = []
        for i, latency in web_bench.release_latencies(driver, canvas, drags):
            if latency is None:
                print('  drag %d: the canvas did not change' % i)
                ok = False
                continue
            latencies.append(latency)
        median, p99 = statistics.median(latencies), percentile(latencies, 0.99)
        ok = ok and median < MEDIAN_GOAL_MS and p99 < P99_GOAL_MS
        print('  pointer release to changed canvas over %d drags: median %.2f ms, p99 %.2f ms '
              '(goals < %.1f ms, < %.1f ms)' % (len(latencies), median, p99, MEDIAN_GOAL_MS, P99_GOAL_MS))
    return ok


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    engines = (sys.argv[2] if len(sys.argv) > 2 else 'chromium,firefox,webkit').split(',')
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    drags = int(sys.argv[4]) if len(sys.argv) > 4 else 100
    ok = True
    print('before,', web_bench.load_average())
    with bench_site(build) as site:
        for engine in engines:
            browser.ENGINE = engine
            ok = measure(engine, site, rounds, drags) and ok
            print('after %s,' % engine, web_bench.load_average())
    print('all goals met' if ok else 'a goal was missed')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
