# Puts the default settings file, the marker images and the marker and screenshot folders beside the program.
file(MAKE_DIRECTORY "${PROGRAM_DIR}/Files/MarkerFiles" "${PROGRAM_DIR}/Files/Screenshots")
if(NOT EXISTS "${PROGRAM_DIR}/CorvantaVistra.INI")
  configure_file("${TEMPLATE}" "${PROGRAM_DIR}/CorvantaVistra.INI" @ONLY NEWLINE_STYLE CRLF)
endif()
# The icons the marker windows propose by name lie in the icon folder the settings
# name; an image the user replaced there is kept.
file(GLOB markers "${MARKERS}/*.png")
foreach(marker IN LISTS markers)
  get_filename_component(name "${marker}" NAME)
  if(NOT EXISTS "${PROGRAM_DIR}/Files/MarkerFiles/${name}")
    file(COPY "${marker}" DESTINATION "${PROGRAM_DIR}/Files/MarkerFiles")
  endif()
endforeach()
