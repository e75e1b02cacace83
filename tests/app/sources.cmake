# Tests of app.
list(APPEND TEST_SOURCES
    app/buildinfo_test.cpp
    app/tmainapplet_test.cpp
    app/tbot_test.cpp
    app/tcontrol_test.cpp
    app/cfgload_test.cpp
    app/panel_test.cpp
    app/valuelists_test.cpp
    app/soundswitch_test.cpp
    app/startup_test.cpp
    app/tsim_test.cpp
    app/langswitch_test.cpp
    app/founddefs_test.cpp
    app/wholeloop_test.cpp
    app/tinvariants_test.cpp
    app/options_test.cpp
    app/toptiontable_test.cpp
    app/userfiles_test.cpp
    app/desktop_test.cpp
    app/killedsave_test.cpp
)
