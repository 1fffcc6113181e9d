# The Debian package: `cpack -G DEB` in the build folder (or ./scripts/package)
# builds domaro_<version>_amd64.deb with the three programs in /usr/bin and
# everything they ship under /usr/share.

set(paket ${CMAKE_SOURCE_DIR}/packaging)

# Shipped files the programs look for beside themselves or in share/domaro.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/Hilfe DESTINATION share/domaro)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/templates/ DESTINATION share/domaro/Vorlagen)
install(DIRECTORY ${paket}/metainfo/ DESTINATION share/metainfo)
install(FILES ${paket}/copyright DESTINATION share/doc/domaro)

# Debian wants man pages and the changelog (of a native package) compressed, without a time stamp.
set(gepackt)
foreach(quelle man/parzo-db.1 man/ParzoPro.1 man/ParzoAdmin.1 changelog)
  get_filename_component(name ${quelle} NAME)
  set(ziel ${CMAKE_BINARY_DIR}/paket/${name}.gz)
  add_custom_command(OUTPUT ${ziel}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/paket
    COMMAND gzip -9nc ${paket}/${quelle} > ${ziel}
    DEPENDS ${paket}/${quelle} VERBATIM)
  list(APPEND gepackt ${ziel})
endforeach()
add_custom_target(paketdateien ALL DEPENDS ${gepackt})
install(FILES ${CMAKE_BINARY_DIR}/paket/parzo-db.1.gz ${CMAKE_BINARY_DIR}/paket/ParzoPro.1.gz
              ${CMAKE_BINARY_DIR}/paket/ParzoAdmin.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/paket/changelog.gz DESTINATION share/doc/domaro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME domaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Domaro)
set(CPACK_PACKAGE_CONTACT "Domaro <paket@domaro.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Found at run time, not by shlibdeps: the server's client tools for backup
# and restore, Qt's MariaDB driver, the ODBC configuration with its driver,
# and fonts with the metrics of Arial and Times New Roman, which every print
# names: without them a letter's lines and a report's page breaks move.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "mariadb-client, libqt6sql6-mysql, unixodbc, odbc-mariadb, fonts-liberation2 | ttf-mscorefonts-installer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bauträgerfinanzierung für Banken (ParzoPro, ParzoAdmin, parzo-db)")
# CPack puts the summary before it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ParzoPro verwaltet Bauträger, Bauvorhaben, Erwerber, Raten nach MaBV,
Grundbuchdaten und Disposition; ParzoAdmin und parzo-db richten die
gemeinsame MariaDB-Datenbank ein, stellen sie um und sichern sie.")
include(CPack)
