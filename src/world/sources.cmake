# world sources of the core library.
list(APPEND CORE_SOURCES
    src/world/tgame.cpp
)
