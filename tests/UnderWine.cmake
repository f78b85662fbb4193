# The plain C++ core built for Windows, its tests run under Wine.

# In a cross build for Windows: Debian's Wine ends its server with its last program, and
# a cold start takes seconds. So one server for all the tests, stopped after them (or by
# itself a minute after the last program, should the stop never come). Wine's own
# programs, started with it, fill an empty prefix; they and the server must hold none of
# ctest's pipes, or ctest waits for them.
if(QK7_WINE_ENVIRONMENT)
    file(MAKE_DIRECTORY ${QK7_WINEPREFIX})
    add_test(NAME wine.start COMMAND ${CMAKE_COMMAND} -E env ${QK7_WINE_ENVIRONMENT}
        sh -c "{ \"$0\" -p60 && \"$1\" wineboot; } </dev/null >/dev/null 2>&1"
        ${QK7_WINESERVER} ${QK7_WINE})
    add_test(NAME wine.stop COMMAND ${CMAKE_COMMAND} -E env ${QK7_WINE_ENVIRONMENT} ${QK7_WINESERVER} -k)
    set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
    set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# In a build for this system: the tests of the Windows build (scripts/test makes it) run
# under Wine, and its programs driven under Wine against the simulator.
if(QK7_WINDOWS_BUILD)
    add_test(NAME windows.tests
        COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${QK7_WINDOWS_BUILD} --output-on-failure -j 2)
    set_tests_properties(windows.tests PROPERTIES TIMEOUT 900)
endif()
