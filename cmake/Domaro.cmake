# Helpers shared by every folder: one static library per folder, one test
# executable per behaviour, fixtures found through DOMARO_TESTDATA.

set(DOMARO_TESTDATA "${CMAKE_SOURCE_DIR}/tests/data")

# domaro_test(<name> SOURCES <files...> LIBS <targets...> [DATABASE])
# DATABASE marks tests that need the private MariaDB that scripts/test starts.
function(domaro_test name)
  cmake_parse_arguments(T "DATABASE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE DOMARO_TESTDATA="${DOMARO_TESTDATA}")
  add_test(NAME ${name} COMMAND ${name})
  # Each test its own HOME: settings files of parallel tests never meet. It
  # exists from the start, as a user's home does, whatever the test writes first.
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/testhome/${name}")
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "HOME=${CMAKE_BINARY_DIR}/testhome/${name}"
      "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/testhome/${name}/.config"
      "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/testhome/${name}/.local/share")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  if(T_DATABASE)
    set_property(TEST ${name} APPEND PROPERTY LABELS database)
  endif()
endfunction()

# domaro_ordner_beilegen(<target> <source folder> <name>): the folder's files
# in <name>/ beside the program (the help page in Hilfe/, the form templates
# in Vorlagen/, where the program looks for them), each copied anew when it
# changes.
function(domaro_ordner_beilegen ziel quelle name)
  file(GLOB_RECURSE dateien CONFIGURE_DEPENDS ${quelle}/*)
  set(kopien)
  foreach(datei ${dateien})
    file(RELATIVE_PATH teil ${quelle} ${datei})
    set(kopie ${CMAKE_CURRENT_BINARY_DIR}/${name}/${teil})
    add_custom_command(OUTPUT ${kopie} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${datei} ${kopie}
                       DEPENDS ${datei} VERBATIM)
    list(APPEND kopien ${kopie})
  endforeach()
  add_custom_target(${ziel}_${name} ALL DEPENDS ${kopien})
  add_dependencies(${ziel} ${ziel}_${name})
endfunction()
