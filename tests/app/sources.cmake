# Tests of app.
list(APPEND TEST_SOURCES
)
