# The design report's fonts ship with the program, so that the report looks
# the same on every machine and prints every character of its texts: DejaVu
# Sans for Latin text and symbols, WenQuanYi Micro Hei for Chinese (a title
# block such as "大廈"). Both have free licences and come from Debian's
# packages (scripts/install-deps, set build: fonts-dejavu-core,
# fonts-dejavu-extra for the oblique, fonts-wqy-microhei).
#
# The programs register every font of one folder at start, found relative
# to their own folder (TAVOREL_FONTS_FROM_PROGRAM), and the build tree lays
# it out as the installation does:
#   Linux    share/tavorel/fonts, links to the font packages' files, which
#            the Debian package depends on (cmake/Install.cmake)
#   Windows  bin/fonts, copies with the packages' licences, staged and
#            installed beside the programs (scripts/windows/stage)
set(TAVOREL_REPORT_LATIN_FONT_FILES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf)
# Registered only for a report whose texts are Chinese (or Japanese or
# Korean): it is five times the size of the others together.
set(TAVOREL_REPORT_CJK_FONT_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(TAVOREL_REPORT_FONT_FILES ${TAVOREL_REPORT_LATIN_FONT_FILES} ${TAVOREL_REPORT_CJK_FONT_FILE})
get_filename_component(TAVOREL_REPORT_CJK_FONT_NAME ${TAVOREL_REPORT_CJK_FONT_FILE} NAME)
# The Debian packages the fonts come from, for the Debian package's Depends.
set(TAVOREL_REPORT_FONT_PACKAGES fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei)
# Their licences, beside the copies on Windows: package -> file name.
set(TAVOREL_REPORT_FONT_LICENCES
  "fonts-dejavu-core:DejaVu-licence.txt"
  "fonts-wqy-microhei:WenQuanYi-Micro-Hei-licence.txt")

if(WIN32)
  set(TAVOREL_FONT_FOLDER bin/fonts)
  set(TAVOREL_FONTS_FROM_PROGRAM fonts)
else()
  set(TAVOREL_FONT_FOLDER share/tavorel/fonts)
  set(TAVOREL_FONTS_FROM_PROGRAM ../share/tavorel/fonts)
endif()

set(fonts ${PROJECT_BINARY_DIR}/${TAVOREL_FONT_FOLDER})
file(MAKE_DIRECTORY ${fonts})
foreach(font ${TAVOREL_REPORT_FONT_FILES})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "The design report's font ${font} is missing: run scripts/install-deps")
  endif()
  get_filename_component(name ${font} NAME)
  if(WIN32)
    configure_file(${font} ${fonts}/${name} COPYONLY)
  else()
    file(CREATE_LINK ${font} ${fonts}/${name} SYMBOLIC)
  endif()
endforeach()
if(WIN32)
  foreach(licence ${TAVOREL_REPORT_FONT_LICENCES})
    string(REPLACE ":" ";" licence ${licence})
    list(GET licence 0 package)
    list(GET licence 1 name)
    configure_file(/usr/share/doc/${package}/copyright ${fonts}/${name} COPYONLY)
  endforeach()
endif()
unset(fonts)
