# Tests of creatures.
list(APPEND TEST_SOURCES
)
