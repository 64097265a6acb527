# What the face needs beyond Widgets: sounds (Multimedia), speech
# (TextToSpeech), and the sounds themselves, synthesised at build time by our
# own generator and embedded as Qt resources.
find_package(Qt6 REQUIRED COMPONENTS Multimedia TextToSpeech)
target_link_libraries(velluna_gui PUBLIC Qt6::Multimedia Qt6::TextToSpeech)

add_executable(velluna_wavgen ${CMAKE_SOURCE_DIR}/tools/wavgen/WavGen.cpp)

set(VELLUNA_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(VELLUNA_SOUND_NAMES Click ClickUp Error Glass RunStop StaplerDown Swift TypeReturn)
set(VELLUNA_SOUND_FILES)
foreach(name IN LISTS VELLUNA_SOUND_NAMES)
  list(APPEND VELLUNA_SOUND_FILES ${VELLUNA_SOUND_DIR}/${name}.wav)
endforeach()

velluna_embed_generated(velluna_sounds velluna_wavgen ${VELLUNA_SOUND_DIR} /sounds
  "Synthesising the calculator's sounds" ${VELLUNA_SOUND_FILES})
