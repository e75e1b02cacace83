# Tests of platform.
list(APPEND TEST_SOURCES
)
