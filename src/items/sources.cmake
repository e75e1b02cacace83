# items sources of the core library.
list(APPEND CORE_SOURCES
    src/items/tmeth.cpp
    src/items/thover.cpp
    src/items/twait.cpp
)
