# Tests of app.
list(APPEND TEST_SOURCES
    app/buildinfo_test.cpp
    app/tmainapplet_test.cpp
    app/tcontrol_test.cpp
    app/startup_test.cpp
)
