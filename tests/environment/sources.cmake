# Tests of environment.
list(APPEND TEST_SOURCES
    environment/tsnd_test.cpp
    environment/channels_test.cpp
    environment/messages_test.cpp
    environment/twind_test.cpp
)
