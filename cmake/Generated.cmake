# Files our own generator programs write at build time, embedded as Qt
# resources: the sounds and the help page are made, never checked in.
#   velluna_embed_generated(NAME GENERATOR DIR PREFIX COMMENT FILE...)
# runs GENERATOR with its output argument (DIR for several files, the file for
# one) and embeds the files under PREFIX in velluna_gui.
function(velluna_embed_generated name generator dir prefix comment)
  set(files ${ARGN})
  list(LENGTH files count)
  if(count EQUAL 1)
    set(output ${files})
  else()
    set(output ${dir})
  endif()
  add_custom_command(
    OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${generator} ${output}
    DEPENDS ${generator}
    COMMENT "${comment}"
    VERBATIM)
  set_source_files_properties(${files} PROPERTIES GENERATED TRUE)
  qt_add_resources(velluna_gui ${name} PREFIX ${prefix} BASE ${dir} FILES ${files})
endfunction()
