# support sources of the core library.
list(APPEND CORE_SOURCES
    src/support/globals.cpp
    src/support/reader.cpp
    src/support/encodings.cpp
    src/support/trnd.cpp
    src/support/tsinf.cpp
    src/support/numbers.cpp
    src/support/texts.cpp
    src/support/pixels.cpp
    src/support/timgpool.cpp
    src/support/tsndpool.cpp
    src/support/timganim.cpp
    src/support/pngfont.cpp
    src/support/timgbox.cpp
    src/support/twin.cpp
    src/support/userfiles.cpp
    src/support/thudlayout.cpp
    src/support/tslide.cpp
    src/support/tfeld.cpp
    src/support/tcombo.cpp
    src/support/tbut.cpp
    src/support/tpan.cpp
    src/support/ttimer2.cpp
    src/support/tev.cpp
    src/support/tkeybind.cpp
)
