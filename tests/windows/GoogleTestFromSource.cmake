# GoogleTest for the Windows tests, built with the same compiler from the sources Debian's
# googletest package installs, and the tests run under Wine in a prefix of the build tree's own.

set(GLIMMERTAIL_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest's sources (Debian's googletest package)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GLIMMERTAIL_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
# Its code is not ours to keep free of warnings.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
foreach(library gtest gtest_main)
    if(NOT TARGET GTest::${library})
        add_library(GTest::${library} ALIAS ${library})
    endif()
endforeach()

set(GLIMMERTAIL_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(GLIMMERTAIL_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/run_under_wine.sh)

# Makes the prefix once for every test that runs under Wine.
add_test(NAME wine_prefix COMMAND sh ${GLIMMERTAIL_WINE_RUN} --make-prefix)
set_tests_properties(wine_prefix PROPERTIES
    FIXTURES_SETUP wine
    ENVIRONMENT "WINEPREFIX=${GLIMMERTAIL_WINEPREFIX}"
    TIMEOUT 600
    LABELS wine)

# Registers a test program that runs under Wine as one test: a start of Wine costs too much to
# run each test case in a program of its own.
function(add_wine_test name timeout)
    if(NOT timeout)
        set(timeout 300)
    endif()
    add_test(NAME ${name} COMMAND sh ${GLIMMERTAIL_WINE_RUN} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine
        ENVIRONMENT "WINEPREFIX=${GLIMMERTAIL_WINEPREFIX}"
        TIMEOUT ${timeout}
        LABELS wine)
endfunction()
