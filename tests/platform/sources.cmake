# Tests of platform.
list(APPEND TEST_SOURCES
    platform/stream_test.cpp
    platform/imageio_test.cpp
    platform/soundio_test.cpp
    platform/layout_test.cpp
    platform/headless_test.cpp
    platform/programpath_test.cpp
    platform/padinput_test.cpp
)
