# Tests of support.
list(APPEND TEST_SOURCES
    support/reader_test.cpp
    support/encodings_test.cpp
    support/trnd_test.cpp
    support/numbers_test.cpp
    support/fstr_test.cpp
    support/texts_test.cpp
    support/pixels_test.cpp
    support/timgpool_test.cpp
    support/pngfont_test.cpp
    support/timganim_test.cpp
    support/sidecar_test.cpp
    support/timgbox_test.cpp
    support/tev_test.cpp
    support/gadgets_test.cpp
    support/tkeybind_test.cpp
    support/thudlayout_test.cpp
)
