# Platform layer: the desktop backend (SDL2, OpenGL, OpenAL, GTK 3).
list(APPEND DESKTOP_SOURCES
)
