# Install rules and the Debian package (`make package`, or the `package`
# target of a build folder).
#
#   bin/tavorel, bin/tavorel-cli                      the programs that are built
#   lib/tavorel/libtavorel-design-report.so           tavorel-cli's design report
#   share/applications/tavorel.desktop                menu entry, opens building files
#   share/icons/hicolor/scalable/apps/tavorel.svg     its icon
#   share/mime/packages/tavorel-building.xml          the *.tavorel.json file type
#   share/tavorel/fonts/                              the design report's fonts: links
#                                                     to the font packages' files
#
# The desktop database, icon cache and MIME database are refreshed by the
# file triggers of the packages that own them, so the package needs no
# maintainer scripts.
include(GNUInstallDirs)

if(TARGET tavorel)
  install(TARGETS tavorel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Only the window program opens building files from a file manager.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/tavorel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tavorel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
if(TARGET tavorel-cli)
  install(TARGETS tavorel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET tavorel-design-report)
  # Loaded by tavorel-cli for its design report from ../lib/tavorel, relative
  # to its own folder, as in the build tree.
  install(TARGETS tavorel-design-report LIBRARY DESTINATION ${TAVOREL_DESIGN_REPORT_FOLDER})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/tavorel-building.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
if(DEFINED TAVOREL_REPORT_FONT_FILES)
  # The build tree's links, installed as links: the fonts stay the packages'
  # own files, which the package depends on.
  install(DIRECTORY ${PROJECT_BINARY_DIR}/${TAVOREL_FONT_FOLDER}/
          DESTINATION ${TAVOREL_FONT_FOLDER})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavorel developers")
set(CPACK_PACKAGE_CONTACT "Tavorel developers <tavorel@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wind loads on tall buildings")
# Lines of the extended description, wrapped as Debian control files expect.
set(CPACK_PACKAGE_DESCRIPTION
  "Tavorel computes the wind loads on a tall building for four wind cases:\n"
  "storey along-wind loads, across-wind and along-wind base moments, storey\n"
  "torsion and the peak acceleration, with a colour-coded list of\n"
  "applicability checks.\n"
  "\n"
  "The package holds the desktop program (tavorel) and the command-line tool\n"
  "for batch runs and regression checks (tavorel-cli).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavorel developers <tavorel@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps turns the libraries the programs link (Qt, libxlsxwriter, the
# C++ runtime) into the Depends line.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The design report's fonts are data, and libxlsxwriter is loaded by name when
# a workbook is written (export/XlsxwriterLibrary.h): dpkg-shlibdeps sees
# neither.
set(tavorel_data_depends ${TAVOREL_REPORT_FONT_PACKAGES})
if(TAVOREL_XLSXWRITER_LIBRARY)
  get_filename_component(xlsxwriter_dir ${TAVOREL_XLSXWRITER_LIBRARY} DIRECTORY)
  execute_process(COMMAND dpkg-query -S ${xlsxwriter_dir}/${TAVOREL_XLSXWRITER_SONAME}
                  OUTPUT_VARIABLE xlsxwriter_owner RESULT_VARIABLE dpkg_result ERROR_QUIET)
  if(dpkg_result EQUAL 0 AND xlsxwriter_owner MATCHES "^([^:,]+)")
    list(APPEND tavorel_data_depends ${CMAKE_MATCH_1})
  endif()
endif()
if(tavorel_data_depends)
  string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${tavorel_data_depends}")
endif()
include(CPack)
