# Compiler settings every target of ours shares. Applied per target, never
# globally, so that one library's settings cannot leak into another's.
function(zno_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZNO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_TO_ASCII QT_RESTRICTED_CAST_FROM_ASCII QT_NO_KEYWORDS)
  if(ZNO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# What every test sees. Under the sanitizers a test fails on a leak too; what
# the libraries below us leak of their own is listed, with the proof, in
# tests/lsan.supp. Its entries name functions inside the libraries, which
# only a slow unwind of each allocation's stack reaches (they have no frame
# pointers).
#
# The leak checker follows each thread's dynamic TLS through its hook on
# __tls_get_addr; with the office's UNO libraries loaded (dlopen) that record
# can hold a block that is no longer there, and the checker then crashes at
# exit (1 run in 10 of the office plugin's test) instead of checking. Without
# the hook it checks every run; a block kept only through dynamic TLS would
# then show as a leak, never hide one.
set(ZNO_TEST_ENVIRONMENT LC_ALL=C.UTF-8 LANG=C.UTF-8)
if(ZNO_SANITIZE)
  list(APPEND ZNO_TEST_ENVIRONMENT ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0)
endif()

# One Qt Test executable registered with CTest. Window tests run on the
# offscreen platform; every test gets the same locale so dates read alike.
function(zno_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/FixturePack.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    ZNO_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixture/pack")
  zno_target_settings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ZNO_TEST_ENVIRONMENT}"
    TIMEOUT 300)
endfunction()

# A window test: the real windows on the offscreen platform, with the shared
# program fixture.
function(zno_add_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  zno_add_test(${name} SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/ProgramFixture.cpp
    LIBS zno_gui ${ARG_LIBS})
endfunction()
