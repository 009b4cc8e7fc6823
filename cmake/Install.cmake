# What `cmake --install` puts into a prefix: the programs in bin/, the
# designer's help file in share/kestrel/ (where bin/kestrel looks for it), the
# manual pages, the framework's headers and static libraries, the CMake
# package (find_package(kestrel CONFIG)) and a pkg-config file (kestrel.pc).
# Included last by the top-level CMakeLists.txt, when every target exists.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The framework's libraries, each layer after the layers it uses.
set(kf_framework_libs tv_core tv_platform tv_views tv_controls tv_lists tv_msgbox tv_menus
  tv_dos tv_help tv_helpview tv_dialogs)
# The same for a linker that reads each library once: users before the used.
set(kf_framework_link_order tv_dialogs tv_helpview tv_msgbox tv_menus tv_controls tv_lists
  tv_help tv_dos tv_views tv_platform tv_core)

# The terminfo library tv_platform links: tinfo (or ncurses).
get_filename_component(kf_terminfo_name ${KF_TERMINFO_LIBRARY} NAME_WE)
string(REGEX REPLACE "^lib" "" kf_terminfo_name ${kf_terminfo_name})

# The libraries name their headers by source paths and take the project's
# warning flags; an installed library names the prefix's include/ and carries
# no flags of this project's.
foreach(lib ${kf_framework_libs} tv_generated)
  get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  set(wrapped "")
  foreach(d ${dirs})
    list(APPEND wrapped "$<BUILD_INTERFACE:${d}>")
    install(DIRECTORY ${d}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  endforeach()
  list(APPEND wrapped "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
  get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
  if(links)
    list(REMOVE_ITEM links "$<LINK_ONLY:kf_warnings>")
    # A system library by its name, not by this machine's path to it.
    list(FIND links "${KF_TERMINFO_LIBRARY}" at)
    if(NOT at EQUAL -1)
      list(REMOVE_AT links ${at})
      list(INSERT links ${at}
        "$<BUILD_INTERFACE:${KF_TERMINFO_LIBRARY}>$<INSTALL_INTERFACE:${kf_terminfo_name}>")
    endif()
    set_target_properties(${lib} PROPERTIES INTERFACE_LINK_LIBRARIES "${links}")
  endif()
endforeach()

# A sanitized build's libraries need the sanitizers' run-time libraries in
# every program that links them.
set(kf_sanitizer_link "")
if(KF_FUZZ OR KF_SANITIZE)
  set(kf_sanitizer_link -fsanitize=address,undefined)
  set_property(TARGET tv_core APPEND PROPERTY INTERFACE_LINK_OPTIONS
    "$<INSTALL_INTERFACE:${kf_sanitizer_link}>")
endif()

# kestrel::tv: the whole framework and the header for generated source.
add_library(kestrel_tv INTERFACE)
set_target_properties(kestrel_tv PROPERTIES EXPORT_NAME tv)
target_link_libraries(kestrel_tv INTERFACE tv_generated ${kf_framework_libs})
add_library(kestrel::tv ALIAS kestrel_tv)
# The names kestrel_add_dialog uses, inside this build as in an installed one.
add_executable(kestrel::kestrelc ALIAS kestrelc)

install(TARGETS kestrel ferry run_dialog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kestrelc ${kf_framework_libs} tv_generated kestrel_tv EXPORT kestrelTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_BINARY_DIR}/kestrel/app/KESTHELP.HLP
  DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrel)
install(FILES ${KF_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(kf_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kestrel)
install(EXPORT kestrelTargets NAMESPACE kestrel:: DESTINATION ${kf_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/kestrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/kestrelConfig.cmake INSTALL_DESTINATION ${kf_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kestrelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kestrelConfig.cmake
  ${PROJECT_BINARY_DIR}/kestrelConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/KestrelDialog.cmake
  ${CMAKE_CURRENT_LIST_DIR}/KestrelDialogHeader.cmake
  DESTINATION ${kf_cmake_dir})

list(TRANSFORM kf_framework_link_order PREPEND -l OUTPUT_VARIABLE kf_pc_libs)
list(APPEND kf_pc_libs -l${kf_terminfo_name})
list(APPEND kf_pc_libs ${kf_sanitizer_link})
list(JOIN kf_pc_libs " " KF_PC_LIBS)
# The prefix from where the file lies, so that --prefix at install time holds.
file(RELATIVE_PATH kf_pc_up /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" kf_pc_up "${kf_pc_up}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/kestrel.pc.in ${PROJECT_BINARY_DIR}/kestrel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kestrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
