# kf_compile_help(<target> SOURCE <help source> OUTPUT <help file>)
# Compiles a help source text with helpc whenever it or the compiler changes;
# <target> is built by default. A relative SOURCE is taken from the current
# source directory, a relative OUTPUT from the current binary directory.
# Directories added before tools/ can include this file and call the function:
# the helpc target is looked up when the build files are generated.
function(kf_compile_help target)
  cmake_parse_arguments(H "" "SOURCE;OUTPUT" "" ${ARGN})
  if(NOT H_SOURCE OR NOT H_OUTPUT)
    message(FATAL_ERROR "kf_compile_help(${target}) needs SOURCE and OUTPUT")
  endif()
  get_filename_component(src "${H_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(out "${H_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(outdir "${out}" DIRECTORY)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${outdir}"
    COMMAND helpc "${src}" "${out}"
    DEPENDS helpc "${src}"
    COMMENT "Compiling help file ${out}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${out}")
endfunction()
