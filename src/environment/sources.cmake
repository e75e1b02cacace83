# environment sources of the core library.
list(APPEND CORE_SOURCES
    src/environment/tsnd.cpp
    src/environment/tstatus.cpp
    src/environment/tmsg.cpp
    src/environment/tquickmsg.cpp
    src/environment/twind.cpp
)
