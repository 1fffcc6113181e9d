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

# domaro_hilfe_beilegen(<target>): the help page in Hilfe/ beside the program,
# where the help window looks for it.
function(domaro_hilfe_beilegen ziel)
  add_custom_command(TARGET ${ziel} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/help/Hilfe $<TARGET_FILE_DIR:${ziel}>/Hilfe
    VERBATIM)
endfunction()
