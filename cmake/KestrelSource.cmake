# kestrel_design_source(OUTPUT <file> DESIGN <file.DLG>)
# Regenerates a C++ source file from a design file at build time, with
# `kestrelc source`: the file Operations|Write source code would write, byte
# for byte. It is made again whenever the design or kestrelc changes; add
# OUTPUT to a target's sources (it is usually #included by a file of the
# program, which then depends on it through OBJECT_DEPENDS or the generated
# file's own listing). A relative DESIGN is taken from the current source
# directory, a relative OUTPUT from the current binary directory.
function(kestrel_design_source)
  cmake_parse_arguments(K "" "OUTPUT;DESIGN" "" ${ARGN})
  if(NOT K_OUTPUT OR NOT K_DESIGN)
    message(FATAL_ERROR "kestrel_design_source needs OUTPUT and DESIGN")
  endif()
  get_filename_component(design "${K_DESIGN}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(out "${K_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(outdir "${out}" DIRECTORY)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${outdir}"
    COMMAND kestrelc source "${design}" -o "${out}"
    DEPENDS kestrelc "${design}"
    COMMENT "Generating ${out} from ${design}"
    VERBATIM)
endfunction()
