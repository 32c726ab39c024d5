# The kit's one suite: the cases every back end passes as they are, built
# into each back end's kit_tests with its own tests beside them
# (tests/kit/CMakeLists.txt on X11, tests/windows/CMakeLists.txt on Win32).
# Nothing in them depends on the back end; a case a back end cannot pass as
# written goes to that back end's folder (tests/kit/x11/, tests/kit/win32/),
# not behind a condition here.
set(KIT_SUITE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/decode_picture_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/draw_target_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/gbk_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/mouse_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/picture_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/resource_picture_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cc
)
# The cases of the back ends whose window runs on a thread of its own (X11,
# Win32), which the web kit, on the page's one thread, has not.
set(KIT_WINDOW_THREAD_SUITE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mouse_threads_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/text_threads_test.cc
)
