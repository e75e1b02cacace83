# Tests of data.
list(APPEND TEST_SOURCES
    data/datalint.cpp
    data/lint_test.cpp
    data/island_test.cpp
    data/items_test.cpp
)
