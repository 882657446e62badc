# The warnings every target of the project is built with. The release preset
# sets ADDON_WARNINGS_AS_ERRORS, so a warning fails the package build; the
# sanitizer presets leave it off (instrumented code warns differently).
option(ADDON_WARNINGS_AS_ERRORS "Turn compiler warnings into errors" OFF)
function(addon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(ADDON_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# addon_module(NAME DEPS dep...)
# Builds the .cpp files of the calling folder into the static library NAME
# (an interface library when there are none) and the *_test.cpp files of the
# mirrored folder under tests/ into NAME_tests, discovered by ctest.
function(addon_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
    addon_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  endif()

  if(ADDON_BUILD_TESTS)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${rel}/*.cpp)
    if(tests)
      add_executable(${name}_tests ${tests})
      target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main
        ${ARG_TEST_DEPS} test_support)
      addon_warnings(${name}_tests)
      # Test files share one precompiled header for GoogleTest and the standard
      # library: parsing them dominates the build otherwise.
      target_precompile_headers(${name}_tests REUSE_FROM test_support)
      gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endfunction()

# addon_tests_run_executable(TESTS): the end-to-end tests TESTS (when built)
# run the executable; it is built first and its path is ADDON_CATALOGUE_EXE.
function(addon_tests_run_executable tests)
  if(TARGET ${tests})
    add_dependencies(${tests} addon-catalogue)
    target_compile_definitions(${tests} PRIVATE ADDON_CATALOGUE_EXE="$<TARGET_FILE:addon-catalogue>")
  endif()
endfunction()
