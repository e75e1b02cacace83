# Platform layer: the desktop backend (SDL2 main window, OpenGL drawing, OpenAL, GTK 3).
list(APPEND DESKTOP_SOURCES
    src/platform/alaudio.cpp
    src/platform/glfuncs.cpp
    src/platform/glatlas.cpp
    src/platform/glrenderer.cpp
    src/platform/glstate.cpp
    src/platform/gltextures.cpp
    src/platform/keymap.cpp
    src/platform/desktop_text.cpp
    src/platform/sysclock.cpp
    src/platform/sdlwindow.cpp
    src/platform/sdlinput.cpp
    src/platform/gtkgadgets.cpp
    src/platform/gtkdialogs.cpp
    src/platform/desktop.cpp
)
