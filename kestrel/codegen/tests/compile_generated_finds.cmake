# The compile check of the golden sources finds them wherever they lie: a
# tree with a whole file and a block in one folder and a broken whole file
# with an upper-case extension in a nested other folder fails, naming the
# broken file; the same tree without it passes; a build tree inside the root
# is not searched. Needs: CXX, HEADER, SCRIPT, GOOD_FILE, GOOD_BLOCK, WORK.
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${tree}/data ${tree}/other/deeper ${tree}/build)
configure_file(${GOOD_FILE} ${tree}/data/whole.src COPYONLY)
configure_file(${GOOD_BLOCK} ${tree}/data/block.src COPYONLY)
file(READ ${GOOD_FILE} good)
file(WRITE ${tree}/other/deeper/BROKEN.SRC "${good}broken(\n")
# A build tree's copy of a broken source is no golden file.
file(WRITE ${tree}/build/CMakeCache.txt "")
file(WRITE ${tree}/build/made.SRC "broken(\n")

function(check expectFailure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCXX=${CXX} -DHEADER=${HEADER} -DROOT=${tree}
      -DWORK=${WORK}/units -P ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expectFailure)
    if(rc EQUAL 0)
      message(FATAL_ERROR "a broken golden source in another folder was not compiled:\n${out}${err}")
    endif()
    if(NOT err MATCHES "does not compile:[ \n]*${tree}/other/deeper/BROKEN.SRC")
      message(FATAL_ERROR "the failure does not name the broken file:\n${out}${err}")
    endif()
  elseif(NOT rc EQUAL 0 OR NOT out MATCHES "2 generated sources compile")
    message(FATAL_ERROR "the sound golden sources did not all compile alone:\n${out}${err}")
  endif()
endfunction()

check(TRUE)
file(REMOVE ${tree}/other/deeper/BROKEN.SRC)
check(FALSE)
message(STATUS "the compile check finds golden sources in every folder and letter case")
