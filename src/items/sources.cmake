# items sources of the core library.
list(APPEND CORE_SOURCES
    src/items/tmeth.cpp
    src/items/thover.cpp
    src/items/twait.cpp
    src/items/titem.cpp
    src/items/titemdefs.cpp
    src/items/titemkinds.cpp
    src/items/titemtools.cpp
    src/items/titemhammer.cpp
    src/items/titembuilding.cpp
    src/items/tinventory.cpp
    src/items/tcombination.cpp
    src/items/titemtransform.cpp
    src/items/titemfood.cpp
    src/items/titemtorch.cpp
    src/items/titemclothing.cpp
    src/items/titemseed.cpp
)
