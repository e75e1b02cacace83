# creatures sources of the core library.
list(APPEND CORE_SOURCES
    src/creatures/tillness.cpp
    src/creatures/tmeter.cpp
    src/creatures/tnpcalive.cpp
    src/creatures/tnpcastar.cpp
    src/creatures/tnpcbird.cpp
    src/creatures/tnpcobj.cpp
    src/creatures/tplayerobj.cpp
    src/creatures/tplayerobj_draw.cpp
    src/creatures/tplayerobj_needs.cpp
    src/creatures/tplayerstate.cpp
)
