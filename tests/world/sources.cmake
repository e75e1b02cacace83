# Tests of world.
list(APPEND TEST_SOURCES
)
