# Tests of objects.
list(APPEND TEST_SOURCES
)
