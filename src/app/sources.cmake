# app sources of the core library.
list(APPEND CORE_SOURCES
    src/app/buildinfo.cpp
    src/app/config.cpp
    src/app/tcontrol.cpp
    src/app/tmainapplet.cpp
    src/app/startup.cpp
    src/app/options.cpp
    src/app/toptiontable.cpp
    src/app/tschedule.cpp
    src/app/langswitch.cpp
    src/app/tsim.cpp
    src/app/tbot.cpp
    src/app/tbot_farm.cpp
    src/app/tbot_walk.cpp
    src/app/tbothands.cpp
    src/app/tinvariants.cpp
)
