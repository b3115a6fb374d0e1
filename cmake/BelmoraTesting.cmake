# Test registration helpers.
find_package(GTest REQUIRED)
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
