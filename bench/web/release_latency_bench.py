#!/usr/bin/python3
"""A pointer release to the canvas changed by it, in headless Chromium:
from the release's event time stamp to the next putImageData on the canvas
(seen by a wrapper the bench puts on the page's canvas context), over drags
that each move the first level's soldier, in interleaved rounds beside the
floor of a move (cell_floor.html: a canvas showing the menu that puts the
soldier's two cells on each release, its pointer listeners the game's), each
page loaded afresh in a tab of its own in each round. Goals: the game's
median at most 1.2× the floor's, worst under 16.7 ms (a frame).

Run by hand, on a Release web build; 5 rounds of 20 drags unless told:
  /usr/bin/python3 bench/web/release_latency_bench.py [BUILD_DIR] [drags] [rounds]
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
from browser import Pointer, canvas_point, headless_chromium, site_server, wait_until  # noqa: E402
from web_bench import load_average, release_latencies  # noqa: E402

MEDIAN_GOAL_RATIO = 1.2
WORST_GOAL_MS = 16.7
HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, '..', '..', 'assets')
# Long enough for the screen just shown to have finished drawing.
SETTLE_SECONDS = 1.0


def median_and_spread(samples):
    ordered = sorted(samples)
    quartiles = statistics.quantiles(ordered, n=4) if len(ordered) > 1 else ordered * 3
    return '%.2f (quartiles %.2f–%.2f, range %.2f–%.2f)' % (
        statistics.median(ordered), quartiles[0], quartiles[2], ordered[0], ordered[-1])


def floor_site():
    """A folder holding the floor's page and the three pictures it shows."""
    folder = tempfile.mkdtemp(prefix='vennork-floor-page-')
    shutil.copy(os.path.join(HERE, 'cell_floor.html'), os.path.join(folder, 'index.html'))
    for name in ('MENU', 'BING', 'EMPTY'):
        shutil.copy(os.path.join(ASSETS, name + '.jpg'), folder)
    return folder


def open_page(driver, url):
    """The page in a tab of its own, the tab before it closed: a page only
    navigated away from may stay in the browser's back-forward cache, where
    the game's keeps its one-copy lock and a new game page would find it."""
    old = driver.current_window_handle
    driver.switch_to.new_window('tab')
    fresh = driver.current_window_handle
    driver.switch_to.window(old)
    driver.close()
    driver.switch_to.window(fresh)
    driver.get(url)
    canvas = driver.find_element('id', 'game')
    wait_until(lambda: canvas.get_attribute('hidden') is None)
    return canvas


def timed_drags(driver, canvas, drags, page):
    """The drags' releases to the changed canvas, in ms; None once one did
    not change it."""
    latencies = []
    for i, latency in release_latencies(driver, canvas, drags):
        if latency is None:
            print('  %s, drag %d: the canvas did not change' % (page, i + 1))
            return None
        latencies.append(latency)
    return latencies


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    drags = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    site = open(os.path.join(build, 'vennork_site')).read().strip()
    floor = floor_site()
    ok = True
    print('before,', load_average())
    with site_server(site) as url, site_server(floor) as floor_url, headless_chromium() as driver:
        game_latencies, floor_latencies = [], []

        def game_round():
            canvas = open_page(driver, url)
            pointer = Pointer(driver)
            for press in ((250, 150), (65, 75)):  # the level choice, the first level
                pointer.perform([('move',) + canvas_point(driver, canvas, *press), ('down',),
                                 ('up',)])
                time.sleep(SETTLE_SECONDS)
            return timed_drags(driver, canvas, drags, 'the game')

        def floor_round():
            return timed_drags(driver, open_page(driver, floor_url), drags, 'the floor')

        for i in range(rounds):
            order = [('game', game_round), ('floor', floor_round)]
            if i % 2:
                order.reverse()
            medians = {}
            for name, run in order:
                latencies = run()
                if latencies is None:
                    return 1
                (game_latencies if name == 'game' else floor_latencies).extend(latencies)
                medians[name] = statistics.median(latencies)
            print('  round %d: release to changed canvas median %.2f ms, floor %.2f ms'
                  % (i + 1, medians['game'], medians['floor']))
        ratio = statistics.median(game_latencies) / statistics.median(floor_latencies)
        worst = max(game_latencies)
        ok = ok and ratio <= MEDIAN_GOAL_RATIO and worst < WORST_GOAL_MS
        print('Pointer release to changed canvas, %d drags each, ms:' % len(game_latencies))
        print('  game  %s' % median_and_spread(game_latencies))
        print('  floor %s' % median_and_spread(floor_latencies))
        print('  median game / floor %.2f (goal at most %.1f×), worst %.2f ms (goal < %.1f ms)'
              % (ratio, MEDIAN_GOAL_RATIO, worst, WORST_GOAL_MS))
    shutil.rmtree(floor, ignore_errors=True)
    print('after,', load_average())
    print('all goals met' if ok else 'a goal was missed')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
