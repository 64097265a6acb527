# The help page that f ON opens, written at build time by our own generator
# from the key tables of the core, and embedded as a Qt resource.
add_executable(velluna_helpgen ${CMAKE_SOURCE_DIR}/tools/helpgen/HelpGen.cpp)
target_link_libraries(velluna_helpgen PRIVATE velluna_core)

set(VELLUNA_HELP_DIR ${CMAKE_BINARY_DIR}/help)
set(VELLUNA_HELP_PAGE ${VELLUNA_HELP_DIR}/Help.html)

velluna_embed_generated(velluna_help velluna_helpgen ${VELLUNA_HELP_DIR} /help
  "Writing the help page from the key tables" ${VELLUNA_HELP_PAGE})
