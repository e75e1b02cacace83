# Tests that need the desktop backend (a real offscreen window).
list(APPEND DESKTOP_TEST_SOURCES
)
