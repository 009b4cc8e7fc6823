# cpack -G DEB: a Debian package of what `cmake --install` installs (the
# programs, the help file, the manual pages and the development files), for
# /usr. Its run-time dependencies come from dpkg-shlibdeps. Build it from a
# build configured with -DKF_TESTS=OFF (and without sanitizers):
#   cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DKF_TESTS=OFF
#   cmake --build build-deb -j4 && (cd build-deb && cpack -G DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The kestrel developers")
set(CPACK_PACKAGE_CONTACT "The kestrel developers <kestrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "designer of text-mode dialog boxes, its text-mode framework, and ferry")
set(CPACK_PACKAGE_DESCRIPTION
  "kestrel designs dialog boxes for a text-mode framework and writes them as C++
source; kestrelc runs its writers and checks on the command line. The package
holds the framework's headers and static libraries with a CMake package
(find_package(kestrel)) and a pkg-config file, and ferry, a console
demonstration of an extended-memory library on an emulated PC.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Programs linking the framework's static libraries need the terminfo library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncurses-dev")
# The framework's users compile against its headers and link its libraries.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake (>= 3.20), g++ | c++-compiler, pkg-config")
include(CPack)
