# Helpers shared by every folder: one static library per folder, one test
# executable per behaviour, fixtures found through DOMARO_TESTDATA.

set(DOMARO_TESTDATA "${CMAKE_SOURCE_DIR}/tests/data")

# domaro_test(<name> SOURCES <files...> LIBS <targets...> [DATABASE])
# DATABASE marks tests that need the private MariaDB that scripts/test starts.
function(domaro_test name)
  cmake_parse_arguments(T "DATABASE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  domaro_test_vorkompilieren(${name} ${T_LIBS})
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

# Precompiled headers. Almost all of a file's compile time goes into the Qt
# headers (a screen's file is 150,000 lines after the preprocessor, its own
# code a few hundred), so they are parsed once for each kind of library, by
# what it links: KERN (Qt Core), DATEN (+ Qt SQL), GUI (+ Qt Gui), FENSTER
# (+ Qt Widgets), PROGRAMM (Widgets and SQL). Every library and test of a
# kind takes the one header of its kind. That is valid because none of those
# headers reads a macro in which the libraries differ; QTest would (it reads
# the test's build folder), so it is not among them.
option(DOMARO_PCH "Precompile Qt's headers once for each kind of library" ON)
# The sanitizers of a fuzzing build change what every header compiles to.
if(DOMARO_FUZZ)
  set(DOMARO_PCH OFF)
endif()
set(domaro_pch_kern <QDate> <QDateTime> <QDir> <QFile> <QHash> <QList> <QMap> <QRegularExpression> <QString>
    <QStringList> <QTextStream> <QVariant> <functional> <memory> <optional> <vector>)
set(domaro_pch_daten ${domaro_pch_kern} <QSqlDatabase> <QSqlQuery>)
set(domaro_pch_gui ${domaro_pch_kern} <QColor> <QFont> <QPainter> <QTextCursor> <QTextDocument>)
set(domaro_pch_fenster ${domaro_pch_gui} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog>
    <QGridLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMessageBox> <QPushButton> <QTableWidget>
    <QWidget>)
set(domaro_pch_programm ${domaro_pch_fenster} <QSqlDatabase> <QSqlQuery>)

if(DOMARO_PCH)
  set(domaro_qt_kern Qt6::Core)
  set(domaro_qt_daten Qt6::Sql)
  set(domaro_qt_gui Qt6::Gui)
  set(domaro_qt_fenster Qt6::Widgets)
  set(domaro_qt_programm Qt6::Widgets Qt6::Sql)
  foreach(art kern daten gui fenster programm)
    add_library(domaro_vorkompiliert_${art} OBJECT ${CMAKE_CURRENT_LIST_DIR}/Vorkompiliert.cpp)
    set_target_properties(domaro_vorkompiliert_${art} PROPERTIES AUTOMOC OFF)
    target_link_libraries(domaro_vorkompiliert_${art} PRIVATE ${domaro_qt_${art}})
    target_precompile_headers(domaro_vorkompiliert_${art} PRIVATE ${domaro_pch_${art}})
  endforeach()
endif()

# Unity builds: a library's files compile in batches of sixteen, so that the
# Qt templates they all use are instantiated and optimised once per batch, not
# once per file (a third less compile work for the programs' libraries than
# file by file; batches of eight did a sixth more than sixteen). The files of
# a batch share one anonymous namespace: its helpers need names of their own
# within the library. The tests and benchmarks compile file by file (see the
# top CMakeLists.txt).
option(DOMARO_UNITY "Compile the libraries' and programs' files in batches" ON)
if(DOMARO_UNITY AND NOT DOMARO_FUZZ)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# domaro_vorkompilieren(<target> KERN|DATEN|GUI|FENSTER|PROGRAMM)
function(domaro_vorkompilieren ziel art)
  if(DOMARO_PCH)
    string(TOLOWER ${art} art)
    target_precompile_headers(${ziel} REUSE_FROM domaro_vorkompiliert_${art})
    set_target_properties(${ziel} PROPERTIES DOMARO_PCH_ART ${art})
  endif()
endfunction()

# domaro_test_vorkompilieren(<test> <libraries it links...>): the header of
# the richest kind of library the test links.
function(domaro_test_vorkompilieren ziel)
  if(NOT DOMARO_PCH)
    return()
  endif()
  set(art kern)
  foreach(bibliothek ${ARGN})
    if(TARGET ${bibliothek})
      get_target_property(seine ${bibliothek} DOMARO_PCH_ART)
      if(seine STREQUAL "programm")
        set(art programm)
      elseif(seine STREQUAL "fenster" AND art STREQUAL "kern")
        set(art fenster)
      endif()
    endif()
  endforeach()
  target_precompile_headers(${ziel} REUSE_FROM domaro_vorkompiliert_${art})
endfunction()
