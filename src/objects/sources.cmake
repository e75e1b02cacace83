# objects sources of the core library.
list(APPEND CORE_SOURCES
    src/objects/tobj.cpp
    src/objects/tlightobj.cpp
    src/objects/tobjkinds.cpp
    src/objects/trockobj.cpp
    src/objects/triverobj.cpp
)
