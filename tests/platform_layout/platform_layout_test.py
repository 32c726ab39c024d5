"""tools/platform_layout.py against faults planted in a copy of the tree:
each must fail the check and be named, and the tree as it is must pass."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
CHECK = SOURCE / "tools" / "platform_layout.py"


class PlantedFault(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.scratch.name)
        for folder in ("puzzle", "platform", "screens"):
            shutil.copytree(SOURCE / folder, self.root / folder)

    def tearDown(self):
        self.scratch.cleanup()

    def edit(self, path, old, new):
        file = self.root / path
        text = file.read_text(encoding="utf-8")
        self.assertIn(old, text, f"{path} no longer reads as the fault expects")
        file.write_text(text.replace(old, new, 1), encoding="utf-8")

    def write(self, path, text):
        (self.root / path).parent.mkdir(parents=True, exist_ok=True)
        (self.root / path).write_text(text, encoding="utf-8")

    def check(self):
        return subprocess.run([sys.executable, str(CHECK), str(self.root)], capture_output=True,
                              text=True, timeout=60)

    def assert_fails_naming(self, *words):
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        for word in words:
            self.assertIn(word, result.stderr)

    def test_tree_as_it_is_passes(self):
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_internal_header_including_the_common_one_above_it(self):
        self.edit("platform/kit/internal/draw_target.h", "struct Picture;",
                  '#include "platform/kit/picture.h"')
        self.assert_fails_naming("platform/kit/internal/draw_target.h includes "
                                 "platform/kit/picture.h: back up")

    def test_headers_including_each_other(self):
        self.edit("platform/kit/text.h", "#include <cstdint>",
                  '#include <cstdint>\n\n#include "platform/kit/picture.h"')
        self.assert_fails_naming("include loop", "platform/kit/picture.h",
                                 "platform/kit/text.h")

    def test_sources_calling_each_other_through_their_headers(self):
        # The page's wait showing the canvas, whose input wakes the wait.
        self.edit("platform/kit/web/page_wait.cc", "#include <emscripten.h>",
                  '#include <emscripten.h>\n\n#include "platform/kit/web/game_canvas.h"')
        self.edit("platform/kit/web/page_wait.cc", "void wait_for_page_input() {",
                  "void wait_for_page_input() {\n  present_game_canvas();")
        self.assert_fails_naming("sources call each other", "platform/kit/web/game_canvas.cc",
                                 "platform/kit/web/page_wait.cc")

    def test_circle_through_several_sources(self):
        # The canvas's input wakes the game, and its queue's wait presents
        # the canvas: three sources around.
        self.edit("platform/kit/web/canvas_input.cc", "void start_canvas_input() {",
                  "void start_canvas_input() {\n  present_game_canvas();")
        self.edit("platform/kit/web/canvas_input.cc", "#include <emscripten.h>",
                  '#include <emscripten.h>\n\n#include "platform/kit/web/game_canvas.h"')
        self.edit("platform/kit/web/game_canvas.cc", "void open_game_canvas(int width, int height) {",
                  "void open_game_canvas(int width, int height) {\n  start_canvas_input();")
        self.edit("platform/kit/web/game_canvas.cc", "#include <emscripten.h>",
                  '#include <emscripten.h>\n\n#include "platform/kit/web/canvas_input.h"')
        self.assert_fails_naming("sources call each other", "platform/kit/web/canvas_input.cc",
                                 "platform/kit/web/game_canvas.cc")

    def test_common_code_including_a_back_end(self):
        self.edit("platform/kit/text.cc", '#include "platform/kit/text.h"',
                  '#include "platform/kit/text.h"\n#include "platform/kit/x11/window_thread.h"')
        self.assert_fails_naming("platform/kit/text.cc includes platform/kit/x11/window_thread.h")

    def test_back_end_including_another(self):
        self.edit("platform/dialogs/web/dialog_window.cc", '#include <emscripten.h>',
                  '#include <emscripten.h>\n\n#include "platform/kit/x11/window_thread.h"')
        self.assert_fails_naming("platform/dialogs/web/dialog_window.cc includes "
                                 "platform/kit/x11/window_thread.h")

    def test_common_code_speaking_to_a_system_library(self):
        self.edit("platform/kit/picture.cc", "#include <cstring>", "#include <cstring>\n#include <SDL2/SDL.h>")
        self.assert_fails_naming("platform/kit/picture.cc includes <SDL2/SDL.h>")

    def test_screens_including_the_platforms_internals(self):
        self.write("screens/peek.cc", '#include "platform/kit/internal/draw_target.h"\n')
        self.assert_fails_naming("screens/peek.cc includes platform/kit/internal/draw_target.h")

    def test_back_end_without_a_function_of_its_contract(self):
        self.edit("platform/kit/web/text.cc",
                  "void prepare_glyphs(int /*height*/, const char* /*face*/, const char* /*text*/) {}",
                  "")
        self.edit("platform/win32api/web/win32.cc", "DWORD GetLastError() { return last_error; }",
                  "")
        self.assert_fails_naming(
            "platform/kit/web/ defines no prepare_glyphs(), which platform/kit/back_end.h asks",
            "platform/win32api/web/ defines no GetLastError(), which platform/win32api/win32.h")

    def test_contract_function_kept_by_shared_code_the_back_end_lists(self):
        # The X11 kit's GBK is iconv's, in kit/system_libraries/.
        self.edit("platform/kit/x11/CMakeLists.txt", "  ../system_libraries/gbk.cc\n", "")
        self.assert_fails_naming("platform/kit/x11/ defines no gbk_to_utf8()")

    def test_folder_no_build_chooses(self):
        self.write("platform/kit/framebuffer/window.cc", "void open_window(int, int) {}\n")
        self.assert_fails_naming("platform/kit/framebuffer/ is no back end")


if __name__ == "__main__":
    unittest.main()
