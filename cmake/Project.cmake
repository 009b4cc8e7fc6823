# Shared compile settings for every target of the project.
add_library(kf_warnings INTERFACE)
target_compile_options(kf_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
  -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2)
if(KF_WERROR)
  target_compile_options(kf_warnings INTERFACE -Werror)
endif()

if(KF_FUZZ)
  # Libraries get the fuzzer's coverage hooks; only the fuzz programs link libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(KF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kf_add_subdirs(<dir>...): add the listed sub-directories. A listed folder
# without a CMakeLists.txt stops the configuration: skipping it would silently
# drop its code and its tests.
function(kf_add_subdirs)
  foreach(d ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      message(FATAL_ERROR "Missing folder: ${d} (no CMakeLists.txt in ${CMAKE_CURRENT_SOURCE_DIR}/${d})")
    endif()
    add_subdirectory(${d})
  endforeach()
endfunction()

# kf_add_test_subdirs(<dir>...): like kf_add_subdirs, for folders of tests and
# their support libraries; nothing is added when the build has no tests.
function(kf_add_test_subdirs)
  if(KF_TESTS)
    kf_add_subdirs(${ARGN})
  endif()
endfunction()

# kf_add_gtest(<name> SOURCES <files...> LIBS <libs...>): a GoogleTest program registered with CTest.
# Only for code that runs when KF_TESTS is on (a test folder or an if(KF_TESTS) block).
function(kf_add_gtest name)
  if(NOT KF_TESTS)
    message(FATAL_ERROR "kf_add_gtest(${name}) in a build without tests: guard it with KF_TESTS")
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kf_test_support GTest::gtest GTest::gtest_main
    kf_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Fuzz targets: kf_add_fuzzer(<name> SOURCES <files...> LIBS <libs...> SEEDS <paths...> [RUNS n]).
# Built only with KF_FUZZ (clang); each also becomes a CTest test labelled
# "fuzz" that runs its seeds and then a short fixed number of inputs. SEEDS
# names files and folders of the repository (golden files, test data, seed
# folders): they are copied into the target's corpus folder in the build tree,
# where the runs add what they find; the repository's files stay as they are.
add_custom_target(kf_fuzzers)
function(kf_add_fuzzer name)
  if(NOT KF_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT F_SEEDS)
    message(FATAL_ERROR "kf_add_fuzzer(${name}) needs SEEDS: an empty corpus finds little")
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS} kf_warnings)
  add_dependencies(kf_fuzzers ${name})

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  foreach(seed ${F_SEEDS})
    get_filename_component(path "${seed}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "kf_add_fuzzer(${name}): seed ${path} does not exist")
    endif()
    if(IS_DIRECTORY "${path}")
      file(GLOB seed_files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${path}/*")
      list(FILTER seed_files EXCLUDE REGEX "/README[^/]*$")
    else()
      set(seed_files "${path}")
    endif()
    foreach(f ${seed_files})
      get_filename_component(base "${f}" NAME)
      configure_file("${f}" "${corpus}/seed-${base}" COPYONLY)
    endforeach()
  endforeach()
  add_test(NAME ${name} COMMAND ${name} -runs=${F_RUNS} -seed=1 -max_len=4096 ${corpus})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()
