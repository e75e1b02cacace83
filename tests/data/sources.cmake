# Tests of data.
list(APPEND TEST_SOURCES
)
