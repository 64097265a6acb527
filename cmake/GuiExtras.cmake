# What the face needs beyond Widgets: the desktop's event sounds
# (libcanberra), where the speech service is (libspeechd), and the sounds
# themselves, synthesised at build time by our own generator and embedded as
# Qt resources.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)
pkg_check_modules(SPEECHD REQUIRED IMPORTED_TARGET speech-dispatcher)
target_link_libraries(velluna_gui PUBLIC PkgConfig::CANBERRA PkgConfig::SPEECHD)
# Where speech-dispatcher keeps its voices' modules, to tell a user without
# the espeak-ng voices what to install.
pkg_get_variable(SPEECHD_MODULE_DIR speech-dispatcher modulebindir)
target_compile_definitions(velluna_gui PRIVATE VELLUNA_SPEECHD_MODULE_DIR="${SPEECHD_MODULE_DIR}")

add_executable(velluna_wavgen ${CMAKE_SOURCE_DIR}/tools/wavgen/WavGen.cpp)

set(VELLUNA_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(VELLUNA_SOUND_NAMES Click ClickUp Error Glass RunStop StaplerDown Swift TypeReturn)
set(VELLUNA_SOUND_FILES)
foreach(name IN LISTS VELLUNA_SOUND_NAMES)
  list(APPEND VELLUNA_SOUND_FILES ${VELLUNA_SOUND_DIR}/${name}.wav)
endforeach()

velluna_embed_generated(velluna_sounds velluna_wavgen ${VELLUNA_SOUND_DIR} /sounds
  "Synthesising the calculator's sounds" ${VELLUNA_SOUND_FILES})
