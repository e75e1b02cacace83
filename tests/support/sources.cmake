# Tests of support.
list(APPEND TEST_SOURCES
)
