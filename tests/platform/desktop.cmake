# Tests that need the desktop backend (a real offscreen window).
list(APPEND DESKTOP_TEST_SOURCES
    platform/alaudio_test.cpp
    platform/desktop_gfx_test.cpp
    platform/desktop_keymap_test.cpp
    platform/desktop_events_test.cpp
    platform/desktop_gadgets_test.cpp
)
