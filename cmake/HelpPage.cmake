# The help page that f ON opens, written at build time by our own generator
# from the key tables of the core, and embedded as a Qt resource.
add_executable(velluna_helpgen ${CMAKE_SOURCE_DIR}/tools/helpgen/HelpGen.cpp)
target_link_libraries(velluna_helpgen PRIVATE velluna_core)

set(VELLUNA_HELP_DIR ${CMAKE_BINARY_DIR}/help)
set(VELLUNA_HELP_PAGE ${VELLUNA_HELP_DIR}/Help.html)

add_custom_command(
  OUTPUT ${VELLUNA_HELP_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELLUNA_HELP_DIR}
  COMMAND velluna_helpgen ${VELLUNA_HELP_PAGE}
  DEPENDS velluna_helpgen
  COMMENT "Writing the help page from the key tables"
  VERBATIM)
set_source_files_properties(${VELLUNA_HELP_PAGE} PROPERTIES GENERATED TRUE)

qt_add_resources(velluna_gui velluna_help
  PREFIX /help
  BASE ${VELLUNA_HELP_DIR}
  FILES ${VELLUNA_HELP_PAGE})
