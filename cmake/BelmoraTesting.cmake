# Test registration helpers.
if(CMAKE_CROSSCOMPILING)
    # The host's GoogleTest libraries are built for the host; Debian's googletest package ships
    # the sources, built here by the cross compiler (unless the cross root has a package).
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        set(BELMORA_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
            "GoogleTest's sources, built with the cross compiler for the tests")
        if(NOT EXISTS "${BELMORA_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
            message(FATAL_ERROR "GoogleTest's sources not found in ${BELMORA_GOOGLETEST_SOURCE_DIR} "
                                "(on Debian: the googletest package)")
        endif()
        set(INSTALL_GTEST OFF)
        set(BUILD_GMOCK ON)
        add_subdirectory("${BELMORA_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest"
            EXCLUDE_FROM_ALL SYSTEM)
    endif()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

set(BELMORA_TEST_OUTPUT_DIR "${CMAKE_BINARY_DIR}/tests")
set(BELMORA_TEST_DATA_DIR "${PROJECT_SOURCE_DIR}/tests/data")

function(_belmora_test_target name)
    target_link_libraries(${name} PRIVATE Belmora::options)
    target_compile_definitions(${name} PRIVATE
        BELMORA_TEST_DATA_DIR="${BELMORA_TEST_DATA_DIR}"
        BELMORA_SAMPLE_HISTORY="${BELMORA_SAMPLE_HISTORY}"
        BELMORA_SHIPPED_HISTORY="${BELMORA_SHIPPED_HISTORY}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BELMORA_TEST_OUTPUT_DIR}")
endfunction()

# belmora_add_gtest(<name> SOURCES ... LIBRARIES ...): a GoogleTest program, each test its own CTest test.
# Core tests link the core and GoogleTest only, so a stray Qt include fails to build.
function(belmora_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
    _belmora_test_target(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "core")
endfunction()

# belmora_add_qttest(<name> SOURCES ... LIBRARIES ...): a Qt Test program on the offscreen platform.
function(belmora_add_qttest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
    _belmora_test_target(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false"
        LABELS "gui"
        TIMEOUT 600)
endfunction()
