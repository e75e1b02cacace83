# Platform layer: shared decoders, streams and the headless backend (core library).
list(APPEND CORE_SOURCES
    src/platform/platform.cpp
)
