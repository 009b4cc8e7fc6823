# The names check keeps out of generated source, found at configure time:
#   framework_classes.inc  every class and struct the framework's headers
#                          declare (T and a capital letter);
#   library_macros.inc     every macro without a leading underscore that the
#                          build's compiler defines after the C and C++
#                          library headers the framework's headers include and
#                          the C library's own (<cassert> ... <cwctype>), in
#                          GNU mode, as most builds compile.
# Each is a sorted list of string literals, one a line, for an array.
# kf_name_tables(<output dir> <framework header dirs...>)
function(kf_name_tables out)
  set(headers "")
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found ${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(SORT headers)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})

  set(classes "")
  set(system cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp
    csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)
  foreach(h ${headers})
    file(STRINGS ${h} lines REGEX "^[ \t]*((class|struct)[ \t]+T[A-Z]|#[ \t]*include[ \t]*<)")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*(class|struct)[ \t]+(T[A-Z][A-Za-z0-9_]*)")
        list(APPEND classes ${CMAKE_MATCH_2})
      elseif(line MATCHES "<([^>]+)>")
        list(APPEND system ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES classes)
  list(SORT classes)
  list(REMOVE_DUPLICATES system)

  set(probe ${out}/library_macros_probe.cpp)
  set(text "")
  foreach(h ${system})
    string(APPEND text "#include <${h}>\n")
  endforeach()
  file(WRITE ${probe} "${text}")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=gnu++20 -dM -E -x c++ ${probe}
    RESULT_VARIABLE rc OUTPUT_VARIABLE defines ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the compiler could not list its macros (${CMAKE_CXX_COMPILER} -dM -E):\n${err}")
  endif()
  string(REGEX MATCHALL "#define [A-Za-z][A-Za-z0-9_]*" found "${defines}")
  set(macros "")
  foreach(d ${found})
    string(SUBSTRING "${d}" 8 -1 name)
    list(APPEND macros ${name})
  endforeach()
  list(REMOVE_DUPLICATES macros)
  list(SORT macros)

  foreach(table classes macros)
    set(text "")
    foreach(name ${${table}})
      string(APPEND text "\"${name}\",\n")
    endforeach()
    set(${table}_text "${text}")
  endforeach()
  # Rewritten only when changed, so that a new configure rebuilds nothing.
  file(WRITE ${out}/framework_classes.inc.new "${classes_text}")
  file(WRITE ${out}/library_macros.inc.new "${macros_text}")
  foreach(f framework_classes.inc library_macros.inc)
    configure_file(${out}/${f}.new ${out}/${f} COPYONLY)
  endforeach()
endfunction()
