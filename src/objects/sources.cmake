# objects sources of the core library.
list(APPEND CORE_SOURCES
    src/objects/tobj.cpp
    src/objects/tobjdefs.cpp
    src/objects/tconstructionobj.cpp
    src/objects/tobjtools.cpp
    src/objects/tlightobj.cpp
    src/objects/tobjkinds.cpp
    src/objects/trockobj.cpp
    src/objects/triverobj.cpp
    src/objects/ttreeobj.cpp
    src/objects/tsosobj.cpp
    src/objects/ttentobj.cpp
    src/objects/ttreehouseobj.cpp
    src/objects/twindmillobj.cpp
    src/objects/ttaikodrumobj.cpp
    src/objects/tfishbasketobj.cpp
    src/objects/tbonfireobj.cpp
    src/objects/tfireobj.cpp
    src/objects/temitterobj.cpp
    src/objects/tirrigationobj.cpp
    src/objects/tcornfieldobj.cpp
    src/objects/tchestobj.cpp
    src/objects/tlootobj.cpp
)
