# Helpers that keep every module's CMakeLists.txt to a few lines.

# vastrel_engine_module(NAME [DEPS module...] [LIBS target...])
# Builds Engine/NAME/Private/**.cpp into the static library Engine<NAME> (alias Engine::NAME),
# with Engine/NAME/Public as its public include folder.
function(vastrel_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
  if(NOT sources)
    # A module with headers only (or one just begun) is an interface library: nothing to link whole.
    add_library(Engine${name} INTERFACE)
    add_library(Engine::${name} ALIAS Engine${name})
    target_include_directories(Engine${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/Public)
    foreach(dep IN LISTS ARG_DEPS)
      target_link_libraries(Engine${name} INTERFACE Engine::${dep})
    endforeach()
    target_link_libraries(Engine${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(Engine${name} STATIC ${sources})
  add_library(Engine::${name} ALIAS Engine${name})
  target_include_directories(Engine${name}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(Engine${name} PUBLIC Engine::${dep})
  endforeach()
  target_link_libraries(Engine${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY VASTREL_ENGINE_TARGETS Engine${name})
  set_property(GLOBAL PROPERTY VASTREL_MODULE_DEPS_${name} ${ARG_DEPS})
endfunction()

# vastrel_module_closure(OUT NAME): Engine<NAME> and the library targets of every module it depends on,
# directly or not (interface-only modules have nothing to link and are left out).
function(vastrel_module_closure out name)
  set(pending ${name})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_property(deps GLOBAL PROPERTY VASTREL_MODULE_DEPS_${current})
    list(APPEND pending ${deps})
  endwhile()
  get_property(modules GLOBAL PROPERTY VASTREL_ENGINE_TARGETS)
  set(result "")
  foreach(module IN LISTS seen)
    if(Engine${module} IN_LIST modules)
      list(APPEND result Engine${module})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links every engine module (and the extra libraries given) whole: classes register themselves from static
# initialisers, which a plain static link would drop when nothing names them. Each archive is named once between
# --whole-archive and --no-whole-archive; the ordinary link that follows adds their dependencies.
function(vastrel_link_engine target)
  get_property(modules GLOBAL PROPERTY VASTREL_ENGINE_TARGETS)
  vastrel_link_whole(${target} ${ARGN} ${modules})
endfunction()

function(vastrel_link_whole target)
  set(whole ${ARGN})
  set(files "")
  foreach(library IN LISTS whole)
    list(APPEND files "$<TARGET_FILE:${library}>")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${whole})
endfunction()

# vastrel_test_suite(NAME FOLDER [MODULE name] [LIBS target...])
# One GoogleTest executable per folder of tests; every test case is registered with ctest. With MODULE, it links
# that engine module and what it depends on, so a half-built module elsewhere cannot stop its tests; without,
# every engine module.
function(vastrel_test_suite name folder)
  cmake_parse_arguments(ARG "" "MODULE" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # main() lives outside the support library, which programs with their own main (benchmarks) link whole.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/Tests/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests/Support)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock VastrelTestSupport)
  if(ARG_MODULE)
    vastrel_module_closure(closure ${ARG_MODULE})
    vastrel_link_whole(${name} ${ARG_LIBS} ${closure})
  else()
    vastrel_link_engine(${name} ${ARG_LIBS})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "VASTREL_PROJECT_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
