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

# In a build for this system: the tests of the Windows build (scripts/package-windows
# makes it) run under Wine, and its programs driven under Wine against the simulator.
if(QK7_WINDOWS_BUILD AND TARGET qk7-sim)
    add_test(NAME windows.tests
        COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${QK7_WINDOWS_BUILD} --output-on-failure -j 2)
    set_tests_properties(windows.tests PROPERTIES TIMEOUT 900)

    find_program(QK7_HOST_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
    find_program(QK7_HOST_WINESERVER NAMES wineserver PATHS /usr/lib/wine REQUIRED)
    add_executable(tests_wine wine/WineEndToEndTest.cpp wine/WinePrefix.cpp wine/WinePrefix.h
                              e2e/SimProcess.cpp e2e/SimProcess.h)
    target_link_libraries(tests_wine PRIVATE qk7_test_support GTest::gtest GTest::gtest_main Qt6::Core)
    add_dependencies(tests_wine qk7-sim qk7ctl)
    target_compile_definitions(tests_wine PRIVATE
        QK7_WINDOWS_BIN="${QK7_WINDOWS_BUILD}/bin"
        QK7_WINDOWS_PACKAGE="${QK7_WINDOWS_BUILD}/package"
        QK7_WINE="${QK7_HOST_WINE}" QK7_WINESERVER="${QK7_HOST_WINESERVER}"
        QK7_SIM_PATH="$<TARGET_FILE:qk7-sim>" QK7_CTL_PATH="$<TARGET_FILE:qk7ctl>"
        QK7_LANGUAGES_DIR="${PROJECT_SOURCE_DIR}/languages"
        QK7_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp")
    # One Wine prefix for all the cases: one run.
    add_test(NAME wine.programs COMMAND tests_wine)
    set_tests_properties(wine.programs PROPERTIES TIMEOUT 900)
endif()
