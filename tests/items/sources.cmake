# Tests of items.
list(APPEND TEST_SOURCES
    items/tmeth_test.cpp
    items/twait_test.cpp
    items/thover_test.cpp
    items/titem_test.cpp
    items/tinventory_test.cpp
    items/actions_test.cpp
    items/titemtools_test.cpp
    items/titembuilding_test.cpp
    items/titemfood_test.cpp
    items/titemtorch_test.cpp
    items/titemseed_test.cpp
    items/tcombination_test.cpp
)
