# Tests of objects.
list(APPEND TEST_SOURCES
    objects/tobj_test.cpp
)
