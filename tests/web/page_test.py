"""The browser build in a real headless Chromium, against the page served on
localhost. VOLTCHAIN_WEB_PAGE names the folder of voltchain.html;
VOLTCHAIN_DESKTOP_EXE the desktop game, whose summaries the page's must match.

  python3 tests/web/page_test.py [PageTest.test_name ...]
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, png_pixels  # noqa: E402

PAGE = os.environ.get("VOLTCHAIN_WEB_PAGE", "build/web/app")
DESKTOP = os.environ.get("VOLTCHAIN_DESKTOP_EXE", "build/release/app/voltchain")
# Real time: three levels and their screens take about two minutes.
SESSION_SECONDS = 420
PROBE = "JSON.parse(UTF8ToString(Module._voltchain_probe()))"


def desktop_summary(data_dir, *args):
    """The desktop game's summary for `args`, headless, on `data_dir`."""
    summary = data_dir + "-summary.json"
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    subprocess.run([DESKTOP, "--headless", "--data-dir", data_dir, "--summary", summary, *args],
                   check=True, stdout=subprocess.DEVNULL, env=env, timeout=600)
    with open(summary) as f:
        return json.load(f)


def wait_past_loading(b):
    """Until the loading screen (two simulated seconds) is over, however slowly the page draws."""
    if not b.wait_for("%s.sim_seconds > 3" % PROBE, 60):
        raise AssertionError("the game's clock did not pass 3 s: %s" % b.evaluate(PROBE))
    time.sleep(0.5)


def without_wall_time(summary):
    return {k: v for k, v in summary.items() if k != "wall_seconds"}


class PageTest(unittest.TestCase):
    def setUp(self):
        self.server = PageServer(PAGE)
        self.browsers = []
        self.folder = tempfile.TemporaryDirectory(prefix="voltchain-web-test-")

    def tearDown(self):
        for b in self.browsers:
            b.close()
        self.server.close()
        self.folder.cleanup()

    def browser(self, **kwargs):
        b = Browser(**kwargs)
        self.browsers.append(b)
        return b

    def play(self, b, query, timeout=SESSION_SECONDS):
        b.open(self.server.url + query)
        summary = b.wait_for("window.voltchainSummary", timeout, step=1)
        self.assertIsNotNone(summary, "no summary within %d s; the console said:\n%s"
                             % (timeout, "\n".join(b.console[-20:])))
        self.assertEqual(b.evaluate("window.voltchainExitCode"), 0, "\n".join(b.console[-20:]))
        return summary

    def test_autoplay_matches_the_desktop_and_its_saves_survive_a_reload(self):
        profile = os.path.join(self.folder.name, "profile")
        desktop_data = os.path.join(self.folder.name, "desktop")
        b = self.browser(profile=profile)
        web = self.play(b, "?autoplay=1&levels=3&seed=1")
        # The summary is also in the console and in #summary, for chromium --dump-dom.
        self.assertTrue(any(line.startswith("voltchain summary: {") for line in b.console))
        self.assertEqual(json.loads(b.evaluate("document.getElementById('summary').textContent")), web)
        desktop = desktop_summary(desktop_data, "--autoplay", "--levels", "3", "--seed", "1")
        self.assertEqual(without_wall_time(web), without_wall_time(desktop))

        # Another page load on the same browser profile goes on from the saves:
        # the balance the last run left and the next level, as the desktop goes on.
        b.close()
        self.browsers.remove(b)
        b = self.browser(profile=profile)
        again = self.play(b, "?autoplay=1&levels=1&seed=1&headless=1", timeout=120)
        self.assertEqual(again["starting_balance"], web["runs"][-1]["balance_after"])
        self.assertEqual(again["runs"][0]["level"], web["runs"][-1]["level"] + 1)
        desktop_again = desktop_summary(desktop_data, "--autoplay", "--levels", "1", "--seed", "1")
        self.assertEqual(without_wall_time(again), without_wall_time(desktop_again))

    def test_a_touch_drag_steers_the_chain_and_starts_the_sound(self):
        b = self.browser(width=540, height=960, mobile=True)
        b.open(self.server.url + "?seed=1")
        self.assertTrue(b.wait_for("Module.voltchainFirstFrameMs", 60), "\n".join(b.console[-20:]))
        self.assertEqual(b.evaluate("Module.SDL2.audioContext.state"), "suspended", "sound before any gesture")
        self.assertTrue(b.wait_for("%s.first_battery_x !== null" % PROBE, 30))
        wait_past_loading(b)
        x, y = 270, 700
        b.touch("touchStart", x, y)  # a press on the road starts the run
        for dx in (40, 80, 120, 160):
            time.sleep(0.15)
            b.touch("touchMove", x + dx, y)
        # However slowly the page draws, the chain follows within a few seconds.
        right = b.wait_for("(p => p.first_battery_x > 1.0 && p.first_battery_x)(%s)" % PROBE, 20)
        self.assertTrue(right, "dragging right did not move the chain right: %s" % b.evaluate(PROBE))
        for dx in (120, 40, -40, -120, -160):
            time.sleep(0.15)
            b.touch("touchMove", x + dx, y)
        self.assertTrue(b.wait_for("%s.first_battery_x < %f" % (PROBE, right - 1.0), 20),
                        "dragging back left did not move it left: %s" % b.evaluate(PROBE))
        b.touch("touchEnd", x - 160, y)
        self.assertTrue(b.evaluate(PROBE)["progress_saved"])
        # Sound may start only after a gesture: the first touch was one.
        self.assertEqual(b.wait_for("Module.SDL2.audioContext.state === 'running' && 'running'", 5), "running")

    def test_the_page_at_phone_size_shows_the_game(self):
        b = self.browser(width=540, height=960)
        b.open(self.server.url + "?seed=1")
        self.assertTrue(b.wait_for("Module.voltchainFirstFrameMs", 60), "\n".join(b.console[-20:]))
        wait_past_loading(b)  # on the menu over the road
        width, height, rows = png_pixels(b.screenshot())
        self.assertEqual((width, height), (540, 960))
        self.assertEqual(b.evaluate("document.getElementById('status').style.display"), "none")
        # A drawn scene has many colours all over; a blank or error page has a few.
        colours = {rows[y][x] for y in range(0, height, 8) for x in range(0, width, 8)}
        self.assertGreater(len(colours), 200)
        for band in range(4):
            band_colours = {rows[y][x] for y in range(band * height // 4, (band + 1) * height // 4, 8)
                            for x in range(0, width, 8)}
            self.assertGreater(len(band_colours), 20, "quarter %d of the screen is nearly flat" % band)
        # The menu's road sits in the middle of the screen, the sea on either side of it.
        road, sea = rows[height * 3 // 4][width // 2], rows[height // 2][10]
        self.assertLess(max(road) - min(road), 60, "no grey road in the middle: %s" % (road,))
        self.assertGreater(sea[2], sea[0] + 40, "no sea at the side: %s" % (sea,))

    def test_refused_storage_shows_progress_not_saved_and_plays_on(self):
        b = self.browser()
        # As a private window may: the page's storage is refused.
        b.page("Page.addScriptToEvaluateOnNewDocument", {"source": """
            Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
        """})
        b.open(self.server.url + "?seed=1")
        self.assertTrue(b.wait_for("Module.voltchainFirstFrameMs", 60), "\n".join(b.console[-20:]))
        # The first save (the loading screen's) already fails: the card shows.
        self.assertTrue(b.wait_for("%s.progress_saved === false" % PROBE, 20), "the store thinks it saved")
        self.assertTrue(any("progress will not be saved" in line for line in b.console), b.console)
        self.assertTrue(b.wait_for("Module.voltchainErrors.some(e => e.includes('progress is not saved'))", 10))

    def test_a_damaged_save_is_moved_aside_and_a_new_one_started(self):
        b = self.browser()
        # Garbage where the save file's copy is kept, written from a page of the same origin.
        b.open(self.server.url.rsplit("/", 1)[0] + "/")
        self.assertTrue(b.wait_for("document.readyState === 'complete'", 10))
        b.evaluate("""new Promise((resolve, reject) => {
            const open = indexedDB.open('voltchain', 1);
            open.onupgradeneeded = () => open.result.createObjectStore('files');
            open.onsuccess = () => {
              const tx = open.result.transaction('files', 'readwrite');
              tx.objectStore('files').put(new TextEncoder().encode('not a database at all'), 'preferences.db');
              tx.oncomplete = () => { open.result.close(); resolve(true); };
              tx.onerror = () => reject(tx.error);
            };
            open.onerror = () => reject(open.error);
        })""", await_promise=True)
        b.open(self.server.url + "?seed=1")
        self.assertTrue(b.wait_for("Module.voltchainFirstFrameMs", 60), "\n".join(b.console[-20:]))
        self.assertTrue(b.wait_for("Module.voltchainErrors.some(e => e.includes('not a usable Voltchain store'))",
                                   10), b.evaluate("Module.voltchainErrors"))
        self.assertTrue(b.wait_for("%s.progress_saved" % PROBE, 10))
        # The damaged file is kept aside, beside the new store, in the browser's copy too.
        names = b.wait_for("""new Promise(resolve => {
            const open = indexedDB.open('voltchain', 1);
            open.onsuccess = () => {
              const keys = open.result.transaction('files').objectStore('files').getAllKeys();
              keys.onsuccess = () => resolve(keys.result.some(k => k.startsWith('preferences.db.damaged-')) &&
                                             keys.result.includes('preferences.db') ? keys.result : null);
            };
        })""", 10)
        self.assertTrue(names, "the copy in IndexedDB lacks the new store or the damaged one")


    def test_a_hidden_page_saves_its_quit_time(self):
        b = self.browser()
        b.open(self.server.url + "?seed=1")
        self.assertTrue(b.wait_for("Module.voltchainFirstFrameMs", 60), "\n".join(b.console[-20:]))
        saved_quit_time = """new Promise(resolve => {
            const open = indexedDB.open('voltchain', 1);
            open.onsuccess = () => {
              const files = open.result.transaction('files').objectStore('files');
              const all = files.getAll();
              all.onsuccess = () => resolve(all.result.some(bytes =>
                  new TextDecoder('latin1').decode(bytes).includes('LastLogin')));
            };
        })"""
        time.sleep(1)
        self.assertFalse(b.evaluate(saved_quit_time, await_promise=True), "the quit time is written only on quitting")
        # The browser hides the page (another tab, the phone's home screen): it may never come back.
        b.evaluate("""Object.defineProperty(document, 'hidden', {get: () => true});
                      Object.defineProperty(document, 'visibilityState', {get: () => 'hidden'});
                      document.dispatchEvent(new Event('visibilitychange'));""")
        self.assertTrue(b.wait_for(saved_quit_time, 10), "no quit time in the browser's copy of the saves")


if __name__ == "__main__":
    unittest.main()
