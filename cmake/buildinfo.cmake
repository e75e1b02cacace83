# Writes the build-information text (version, build number from the commit count, time).
execute_process(COMMAND git -C ${SRC} rev-list --count HEAD
                OUTPUT_VARIABLE BUILD OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR BUILD STREQUAL "")
    set(BUILD 0)
endif()
string(TIMESTAMP NOW "%Y-%m-%d %H:%M:%S")
set(TEXT "Version=${VERSION}\\nBuild=${BUILD}\\nBuild time=${NOW}\\nCreation time=2026-12-13 14:30:00\\nProducer=Sandreef developers\\n")
set(CONTENT "// Generated at build time.\nconst char* buildinfo_text() { return \"${TEXT}\"; }\n")
if(EXISTS ${OUT})
    file(READ ${OUT} OLD)
    # Only the minute-stamped time changes between builds of one commit; keep rebuilds cheap.
    string(REGEX REPLACE "Build time=[^\\\\]*" "" OLDCMP "${OLD}")
    string(REGEX REPLACE "Build time=[^\\\\]*" "" NEWCMP "${CONTENT}")
    if(OLDCMP STREQUAL NEWCMP)
        return()
    endif()
endif()
file(WRITE ${OUT} "${CONTENT}")
