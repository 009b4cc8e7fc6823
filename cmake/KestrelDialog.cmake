# kestrel_add_dialog(<target> DESIGN <file.DLG> NAMESPACE <name>
#                    [HELP_HEADER <file.h>] [HEADERS <file.h>...])
#
# Builds the dialog of a design file into <target>. At build time kestrelc
# writes the design's source (exactly what the designer's Operations|Write
# source code writes), again whenever the design changes; it is compiled into
# <target> inside `namespace <name>`, against the framework's
# <tv/generated_dialog.h>. A header <name>.h on the target's include path
# declares <name>::makeDialog(), which returns a new dialog the caller owns,
# and <name>::dataRec, its data record (a design without data-carrying
# controls gives an empty struct, whose sizeof is 1 where the dialog's
# DataSize() is 0). Call it once per design; each design needs a namespace of
# its own.
#
# HELP_HEADER is the program's help-context header (the file the designer's
# Options|Load Help ctx file read); HEADERS are the program's headers that
# declare the commands and classes the design names. They are included, in
# that order, before the generated source, at file scope: their names are
# seen by the generated code as they are. A relative DESIGN or header is taken
# from the current source directory. The generated code needs no warning flag
# of the program's: it is included from a system include directory.
#
# The function links <target> with kestrel::tv.
set(KESTREL_DIALOG_HEADER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KestrelDialogHeader.cmake)

function(kestrel_add_dialog target)
  cmake_parse_arguments(K "" "DESIGN;NAMESPACE;HELP_HEADER" "HEADERS" ${ARGN})
  if(K_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kestrel_add_dialog(${target}): unknown arguments ${K_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "kestrel_add_dialog: ${target} is no target")
  endif()
  if(NOT K_DESIGN OR NOT K_NAMESPACE)
    message(FATAL_ERROR "kestrel_add_dialog(${target}) needs DESIGN and NAMESPACE")
  endif()
  if(NOT K_NAMESPACE MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "kestrel_add_dialog(${target}): NAMESPACE ${K_NAMESPACE} is no C++ identifier")
  endif()
  get_property(taken TARGET ${target} PROPERTY KESTREL_DIALOG_NAMESPACES)
  if(K_NAMESPACE IN_LIST taken)
    message(FATAL_ERROR "kestrel_add_dialog(${target}): NAMESPACE ${K_NAMESPACE} is used twice")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY KESTREL_DIALOG_NAMESPACES ${K_NAMESPACE})

  get_filename_component(design "${K_DESIGN}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(includes "")
  foreach(h ${K_HELP_HEADER} ${K_HEADERS})
    get_filename_component(h "${h}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    string(APPEND includes "#include \"${h}\"\n")
  endforeach()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/kestrel_dialogs/${target})
  set(source ${dir}/${K_NAMESPACE}.SRC)
  set(header ${dir}/${K_NAMESPACE}.h)
  set(unit ${dir}/${K_NAMESPACE}.cpp)
  add_custom_command(OUTPUT ${source} ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND $<TARGET_FILE:kestrel::kestrelc> source ${design} -o ${source}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DHEADER=${header} -DNAMESPACE=${K_NAMESPACE}
      -DDESIGN=${design} -P ${KESTREL_DIALOG_HEADER_SCRIPT}
    DEPENDS ${design} kestrel::kestrelc ${KESTREL_DIALOG_HEADER_SCRIPT}
    COMMENT "kestrelc: ${K_NAMESPACE} from ${design}"
    VERBATIM)
  file(CONFIGURE OUTPUT ${unit} CONTENT "// Made by kestrel_add_dialog: the source kestrelc writes from
// ${design}, compiled inside namespace ${K_NAMESPACE}. Do not edit.
#include <tv/generated_dialog.h>
${includes}
namespace ${K_NAMESPACE} {
GENERATED_DIALOG_NAMES
#include <${K_NAMESPACE}.SRC>
}  // namespace ${K_NAMESPACE}
" @ONLY)
  set_source_files_properties(${unit} PROPERTIES OBJECT_DEPENDS ${source})
  target_sources(${target} PRIVATE ${unit} ${header})
  target_include_directories(${target} SYSTEM PUBLIC ${dir})
  # The property, not target_link_libraries: it leaves the target free to
  # use either signature of target_link_libraries itself.
  set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES kestrel::tv)
endfunction()
