# Platform layer: shared decoders, streams and the headless backend (core library).
list(APPEND CORE_SOURCES
    src/platform/platform.cpp
    src/platform/stream.cpp
    src/platform/files.cpp
    src/platform/imageio.cpp
    src/platform/soundio.cpp
    src/platform/headless.cpp
)
