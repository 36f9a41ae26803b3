# Build helpers shared by every layer and program.

set(DESKLAB_RUN_DIR ${CMAKE_BINARY_DIR}/run)
# Where mediagen writes the sample media files (target media_samples).
set(DESKLAB_MEDIA_DIR ${CMAKE_BINARY_DIR}/media)
set(DESKLAB_MEDIA_FILES Melody.wav Tune.mid Ball.avi)

# Where the modules go that programs load when they first need them
# (platform/system/Modules.h loads them from there).
set(DESKLAB_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)

# desklab_module(<target> SOURCES ... LIBS ... FOR <library>): a shared module
# lib<target>.so that <library> loads at run time. It links the libraries
# named and none of the platform's, whose state would then be there twice;
# building <library> builds it.
function(desklab_module target)
  cmake_parse_arguments(ARG "" "FOR" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON PREFIX lib LIBRARY_OUTPUT_DIRECTORY ${DESKLAB_MODULE_DIR})
  add_dependencies(${ARG_FOR} ${target})
endfunction()

# desklab_library(<target> SOURCES ... [LIBS ...]): a layer module.
function(desklab_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# desklab_test(<name> SOURCES ... LIBS ... [ENV ...] [WINDOWED]): one GoogleTest executable
# registered as one CTest test; WINDOWED tests run on Qt's offscreen platform.
function(desklab_test name)
  cmake_parse_arguments(ARG "WINDOWED" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_WINDOWED)
    target_link_libraries(${name} PRIVATE desklab_testmain)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen" "DESKLAB_RUN_DIR=${DESKLAB_RUN_DIR}"
      "DESKLAB_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# desklab_server_test(<test> FILTER <gtest filter>): runs the tests of <test>
# that FILTER picks once more, as <test>_on_server, with BCDEMOS naming the
# sample loaded into a private PostgreSQL server (testing/SampleServerEnvironment.h).
function(desklab_server_test test)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  target_sources(${test} PRIVATE ${PROJECT_SOURCE_DIR}/testing/SampleServerEnvironment.cpp)
  target_link_libraries(${test} PRIVATE desklab_testsampleserver)
  add_test(NAME ${test}_on_server COMMAND ${test} --gtest_filter=${ARG_FILTER})
  get_test_property(${test} ENVIRONMENT env)
  set_tests_properties(${test}_on_server PROPERTIES ENVIRONMENT "${env};DESKLAB_SAMPLE_SERVER=1" TIMEOUT 600)
endfunction()

# desklab_pictures(<target> SET <set> FILES ... [EMBED] [RUN_FILES ...] [RUN_FOLDER <Name>]):
# draws the pictures of <set> with picgen at build time; EMBED puts FILES in
# <target> as resources under ":/<set>/", RUN_FOLDER copies RUN_FILES (or, when
# none are named, FILES) beside the program.
function(desklab_pictures target)
  cmake_parse_arguments(ARG "EMBED" "SET;RUN_FOLDER" "FILES;RUN_FILES" ${ARGN})
  set(out_dir ${CMAKE_BINARY_DIR}/pictures/${ARG_SET})
  set(embedded)
  foreach(f IN LISTS ARG_FILES)
    list(APPEND embedded ${out_dir}/${f})
  endforeach()
  if(NOT ARG_RUN_FILES)
    set(ARG_RUN_FILES ${ARG_FILES})
  endif()
  set(outputs ${embedded})
  foreach(f IN LISTS ARG_RUN_FILES)
    list(APPEND outputs ${out_dir}/${f})
  endforeach()
  list(REMOVE_DUPLICATES outputs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND picgen ${ARG_SET} ${out_dir}
    DEPENDS picgen
    COMMENT "Drawing the pictures of ${ARG_SET}"
    VERBATIM)
  if(ARG_EMBED)
    # rcc reads its list of files as XML: a name holding one of XML's special
    # characters goes in through a copy named without them, under its own name
    # written the XML way.
    set(resources)
    foreach(f IN LISTS ARG_FILES)
      set(resource ${out_dir}/${f})
      if(f MATCHES "[&<>\"']")
        string(MAKE_C_IDENTIFIER "${f}" safe_name)
        set(resource ${CMAKE_CURRENT_BINARY_DIR}/pictures_${ARG_SET}/${safe_name})
        add_custom_command(OUTPUT ${resource}
          COMMAND ${CMAKE_COMMAND} -E copy_if_different ${out_dir}/${f} ${resource}
          DEPENDS ${out_dir}/${f}
          VERBATIM)
      endif()
      string(REPLACE "&" "&amp;" alias "${f}")
      string(REPLACE "<" "&lt;" alias "${alias}")
      string(REPLACE ">" "&gt;" alias "${alias}")
      string(REPLACE "\"" "&quot;" alias "${alias}")
      string(REPLACE "'" "&apos;" alias "${alias}")
      set_source_files_properties(${resource} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS "${alias}")
      list(APPEND resources ${resource})
    endforeach()
    # Uncompressed, the pictures are decoded where the program holds them, with no copy.
    qt_add_resources(${target} ${target}_pictures_${ARG_SET}
      PREFIX /${ARG_SET}
      OPTIONS --no-compress
      FILES ${resources})
  endif()
  if(ARG_RUN_FOLDER)
    set(copies)
    foreach(f IN LISTS ARG_RUN_FILES)
      set(dest ${DESKLAB_RUN_DIR}/${ARG_RUN_FOLDER}/${f})
      add_custom_command(OUTPUT ${dest}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${out_dir}/${f} ${dest}
        DEPENDS ${out_dir}/${f}
        VERBATIM)
      list(APPEND copies ${dest})
    endforeach()
    add_custom_target(${target}_run_pictures_${ARG_SET} DEPENDS ${copies})
    add_dependencies(${target} ${target}_run_pictures_${ARG_SET})
  else()
    add_custom_target(${target}_pictures_${ARG_SET}_files DEPENDS ${outputs})
    add_dependencies(${target} ${target}_pictures_${ARG_SET}_files)
  endif()
endfunction()

# desklab_media_samples(<target> RUN_FOLDER <Name> [SUBFOLDER <folder>]): copies the
# sample media that mediagen writes into the program's run folder, or a folder in it.
function(desklab_media_samples target)
  cmake_parse_arguments(ARG "" "RUN_FOLDER;SUBFOLDER" "" ${ARGN})
  set(dest ${DESKLAB_RUN_DIR}/${ARG_RUN_FOLDER})
  if(ARG_SUBFOLDER)
    set(dest ${dest}/${ARG_SUBFOLDER})
  endif()
  set(copies)
  foreach(f IN LISTS DESKLAB_MEDIA_FILES)
    add_custom_command(OUTPUT ${dest}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DESKLAB_MEDIA_DIR}/${f} ${dest}/${f}
      DEPENDS media_samples ${DESKLAB_MEDIA_DIR}/${f}
      VERBATIM)
    list(APPEND copies ${dest}/${f})
  endforeach()
  add_custom_target(${target}_media_samples DEPENDS ${copies})
  add_dependencies(${target} ${target}_media_samples)
endfunction()

# desklab_program(<Name> MODULES ... [LIBS ...] [CONSOLE]): the program's modules
# become the library <Name>_lib (tests link it); the executable <Name> is the entry
# <Name>.cpp plus that library, placed in its run folder build/run/<Name>/.
function(desklab_program name)
  cmake_parse_arguments(ARG "CONSOLE" "" "MODULES;LIBS" ${ARGN})
  set(sources)
  foreach(m IN LISTS ARG_MODULES)
    list(APPEND sources ${m}.cpp)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${m}.h)
      list(APPEND sources ${m}.h)
    endif()
  endforeach()
  add_library(${name}_lib STATIC ${sources})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  if(ARG_CONSOLE)
    target_link_libraries(${name}_lib PUBLIC ${ARG_LIBS})
  else()
    target_link_libraries(${name}_lib PUBLIC desklab_frame ${ARG_LIBS})
  endif()
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DESKLAB_RUN_DIR}/${name})
endfunction()
