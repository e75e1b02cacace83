# Tests of world.
list(APPEND TEST_SOURCES
    world/tiles_test.cpp
    world/world_test.cpp
    world/update_test.cpp
    world/generate_test.cpp
    world/rivers_test.cpp
    world/placement_test.cpp
    world/definitionlimits_test.cpp
    world/render_test.cpp
    world/tcam_test.cpp
    world/path_test.cpp
    world/train_test.cpp
    world/save_test.cpp
    world/oldsaves_test.cpp
)
