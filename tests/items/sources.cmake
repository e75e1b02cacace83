# Tests of items.
list(APPEND TEST_SOURCES
)
