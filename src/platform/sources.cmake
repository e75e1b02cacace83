# Platform layer: the shared models, decoders, streams and files, and the headless backend.
list(APPEND PLATFORM_SOURCES
    src/platform/platform.cpp
    src/platform/events.cpp
    src/platform/eventqueue.cpp
    src/platform/gadgets.cpp
    src/platform/layout.cpp
    src/platform/stream.cpp
    src/platform/files.cpp
    src/platform/imageio.cpp
    src/platform/oggdecoder.cpp
    src/platform/soundio.cpp
    src/platform/drawrecorder.cpp
    src/platform/soundrecorder.cpp
    src/platform/headless.cpp
    src/platform/padinput.cpp
)
