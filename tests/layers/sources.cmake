# The layer rule over src/.
list(APPEND TEST_SOURCES
    layers/layerrule.cpp
    layers/layers_test.cpp
)
