# Tests of objects.
list(APPEND TEST_SOURCES
    objects/tobj_test.cpp
    objects/triverobj_test.cpp
    objects/trockobj_test.cpp
    objects/ttreeobj_test.cpp
    objects/tlightobj_test.cpp
    objects/loading_test.cpp
    objects/fires_test.cpp
    objects/structures_test.cpp
    objects/farming_test.cpp
    objects/tchestobj_test.cpp
    objects/tlootobj_test.cpp
)
