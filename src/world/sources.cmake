# world sources of the core library.
list(APPEND CORE_SOURCES
    src/world/tgame.cpp
    src/world/tdefinitions.cpp
    src/world/tgame_generate.cpp
    src/world/tgame_path.cpp
    src/world/tgame_save.cpp
    src/world/ttiletex.cpp
    src/world/ttileobj.cpp
    src/world/tcam.cpp
    src/world/trender.cpp
    src/world/tgame_draw.cpp
    src/world/tmap.cpp
    src/world/train.cpp
)
