# The environment every test runs in: widgets on the offscreen platform, the
# C locale unless a test sets its own, and the sanitizers' options for the
# sanitizer build.
set(TAVOREL_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "LC_ALL=C.UTF-8"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  # The suppressed leaks are not listed: which of them occur depends on the
  # fonts installed, and tests compare standard error.
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  # Settings (recent files, last folder) go to the build folder, not the user's.
  "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-settings")
if(WIN32 AND CMAKE_CROSSCOMPILING)
  # Built for Windows on Linux: the tests run under Wine (the toolchain's
  # emulator, scripts/windows/wine-run) in a Wine prefix of the build
  # folder's own.
  # The offscreen platform reads fonts from one folder, not from Windows: it
  # is given DejaVu, the Linux build's default font, so texts measure alike.
  list(APPEND TAVOREL_TEST_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine"
    "QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu"
    # Qt's messages to standard error, where ctest reads them, not to the
    # debugger.
    "QT_FORCE_STDERR_LOGGING=1")
endif()

# Registers a test command that is not built by tavorel_add_test (a script,
# a program's own check) with the common environment.
function(tavorel_add_test_command name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TAVOREL_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()

# tavorel_add_test(NAME name SOURCES ... LIBS ... [QT])
# Builds one test executable, links GoogleTest (or Qt Test with QT) and
# registers it with CTest.
function(tavorel_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  if(T_QT)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
    tavorel_add_test_command(${T_NAME} ${T_NAME})
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    tavorel_add_test_command(${T_NAME} ${T_NAME} --gtest_brief=1)
  endif()
endfunction()
