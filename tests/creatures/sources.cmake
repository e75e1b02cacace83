# Tests of creatures.
list(APPEND TEST_SOURCES
    creatures/sleepclock_test.cpp
    creatures/tillness_test.cpp
    creatures/tmeter_test.cpp
    creatures/tnpc_test.cpp
    creatures/tplayerobj_needs_test.cpp
    creatures/tplayerobj_test.cpp
    creatures/tplayerstate_test.cpp
)
