# Fails when a library the platform layer wraps (SDL, OpenGL, OpenAL, libpng, zlib, vorbis,
# GTK and its kin) is included outside the platform's sources, or by a platform header that
# game code could include (only the GL entry points' header, used by the drawing layer's
# sources alone, may). Run as: cmake -DSRC=<source dir> -P platformlibs.cmake
file(GLOB_RECURSE files ${SRC}/src/*.cpp ${SRC}/src/*.hpp ${SRC}/tests/*.cpp ${SRC}/tests/*.hpp
     ${SRC}/bench/*.cpp ${SRC}/bench/*.hpp)
set(pattern "#[ \t]*include[ \t]*<(SDL|GL/|AL/|png\\.h|zlib\\.h|vorbis/|ogg/|gtk/|gdk/|glib|cairo|pango|X11/)")
set(bad)
foreach(f ${files})
    file(RELATIVE_PATH rel ${SRC} ${f})
    if(rel MATCHES "^src/platform/.*\\.cpp$" OR rel MATCHES "^tests/platform/" OR rel STREQUAL "src/platform/glfuncs.hpp")
        continue()
    endif()
    file(STRINGS ${f} hits REGEX "${pattern}")
    if(hits)
        list(APPEND bad "${rel}: ${hits}")
    endif()
endforeach()
if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "platform libraries included outside the platform layer:\n  ${text}")
endif()
