# Runs helpc on SOURCE into WORK/out.hlp. With GOLDEN: it must succeed and
# write exactly the golden bytes. With EXPECT: it must fail, print EXPECT and
# leave no output file.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${HELPC}" "${SOURCE}" "${WORK}/out.hlp"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED GOLDEN)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "helpc failed (${rc}): ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/out.hlp" "${GOLDEN}"
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${WORK}/out.hlp differs from ${GOLDEN}")
  endif()
else()
  if(rc EQUAL 0)
    message(FATAL_ERROR "helpc succeeded on a source with errors")
  endif()
  string(FIND "${err}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${EXPECT}' in: ${err}")
  endif()
  if(EXISTS "${WORK}/out.hlp")
    message(FATAL_ERROR "helpc wrote an output file despite errors")
  endif()
endif()
