# Tests of environment.
list(APPEND TEST_SOURCES
)
