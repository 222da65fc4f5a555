# Every header of the project compiles on its own. For each header a generated
# source includes only that header; the sources are compiled, never linked, with
# the include folders, definitions and Qt of the library the header belongs to.
# The check is part of the default build: a header that leans on what its
# includers happen to include first stops the build where it is written.

# header_check(<target> LIBS <libraries...> [DIRS <folders...>] [TREES <folders...>])
#   DIRS: the headers directly in each folder; TREES: in each folder and below.
#   Folders are relative to the source root.
function(header_check target)
  cmake_parse_arguments(HC "" "" "LIBS;DIRS;TREES" ${ARGN})
  set(headers)
  foreach(dir ${HC_DIRS})
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  foreach(dir ${HC_TREES})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  set(sources)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} name)
    set(source ${CMAKE_BINARY_DIR}/header_check/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY HEADER_CHECK_COVERED ${headers})
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE ${HC_LIBS})
  # Compiled alone, not linked: no meta-object code is needed.
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# The libraries declared with strova_libreria register their own folders. After
# every folder is added: the folders no such library declares (the application,
# the tests, the benchmarks), then the check that no header is left out.
function(header_check_resto)
  header_check(header_check_app DIRS app LIBS strova_avvio)
  set(header_check_trees engine services navigazione platform windows app)
  if(STROVA_TESTS)
    header_check(header_check_tests TREES tests LIBS strova_avvio Qt6::Test GTest::gtest GTest::gmock)
    list(APPEND header_check_trees tests)
  endif()
  if(TARGET strova_bench)
    header_check(header_check_bench DIRS bench LIBS strova_engine strova_services planetario_calcoli distanze_calcoli strova_platform
                 benchmark::benchmark)
    list(APPEND header_check_trees bench)
  endif()

  # A header that no check above compiles (a new folder) stops the configuration.
  get_property(covered GLOBAL PROPERTY HEADER_CHECK_COVERED)
  foreach(tree ${header_check_trees})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${tree}/*.h)
    foreach(header ${headers})
      if(NOT header IN_LIST covered)
        message(FATAL_ERROR "${header} is compiled alone by no header check: declare its folder "
                            "in a strova_libreria or add it to cmake/header_check.cmake")
      endif()
    endforeach()
  endforeach()
endfunction()
