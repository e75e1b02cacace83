# items sources of the core library.
list(APPEND CORE_SOURCES
    src/items/tmeth.cpp
    src/items/thover.cpp
    src/items/twait.cpp
    src/items/titem.cpp
    src/items/titemkinds.cpp
    src/items/tinventory.cpp
)
