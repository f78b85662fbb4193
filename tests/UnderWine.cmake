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

# In a build for this system: tests that cross-build the plain C++ core for Windows and
# run the tests of that build.
if(QK7_WINDOWS_TESTS)
    set(windows ${CMAKE_BINARY_DIR}/windows)
    add_test(NAME windows.configure
        COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${windows} -G ${CMAKE_GENERATOR}
            -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
            -DCMAKE_BUILD_TYPE=Debug -DQK7_QT=OFF)
    add_test(NAME windows.build COMMAND ${CMAKE_COMMAND} --build ${windows} -j 2)
    add_test(NAME windows.tests COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${windows} --output-on-failure -j 2)
    set_tests_properties(windows.configure PROPERTIES FIXTURES_SETUP windows.configured)
    # The build takes both cores, so nothing else runs beside it.
    set_tests_properties(windows.build PROPERTIES
        FIXTURES_REQUIRED windows.configured FIXTURES_SETUP windows.built PROCESSORS 2 TIMEOUT 1800)
    set_tests_properties(windows.tests PROPERTIES FIXTURES_REQUIRED windows.built TIMEOUT 900)
endif()
