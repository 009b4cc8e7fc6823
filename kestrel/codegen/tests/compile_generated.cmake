# Compiles generated source in syntax-only mode, strictly to the standard
# (-pedantic-errors: an escape sequence a compiler only takes with a warning
# fails): each of FILES as a whole translation unit, each of BLOCKS (a
# control's statements) inside a function body that declares what makeDialog
# declares. Fails on the first file that does not compile, naming it. Needs:
# CXX, HEADER, FILES, BLOCKS, WORK.
if(NOT FILES OR NOT BLOCKS)
  message(FATAL_ERROR "no generated files or no statement blocks found: the globs are stale")
endif()
file(MAKE_DIRECTORY ${WORK})
set(units "")
foreach(f ${FILES})
  get_filename_component(n ${f} NAME_WE)
  set(u ${WORK}/file_${n}.cpp)
  file(WRITE ${u} "#include \"${HEADER}\"\n#include \"${f}\"\n")
  list(APPEND units ${u})
endforeach()
foreach(f ${BLOCKS})
  get_filename_component(n ${f} NAME_WE)
  set(u ${WORK}/block_${n}.cpp)
  file(WRITE ${u} "#include \"${HEADER}\"\nTDialog* block(TDialog* dlg)\n{\n"
                  "TView *control, *histry;\nushort value;\n(void)control; (void)histry; (void)value;\n"
                  "#include \"${f}\"\nreturn dlg;\n}\n")
  list(APPEND units ${u})
endforeach()
list(LENGTH units count)
foreach(u ${units})
  execute_process(COMMAND ${CXX} -std=c++20 -pedantic-errors -fsyntax-only -x c++ ${u}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "generated source does not compile: ${u}\n${out}${err}")
  endif()
endforeach()
message(STATUS "${count} generated sources compile")
