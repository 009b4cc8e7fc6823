#!/bin/sh
# cpack -G DEB from the build tree: the package holds the programs, the help
# file, the manual pages and the development files, and declares its
# dependencies. Usage: deb_package_test.sh CPACK BUILD_DIR WORK_DIR
set -eu
cpack=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && "$cpack" -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/kestrel_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
status=0
for f in ./usr/bin/kestrel ./usr/bin/kestrelc ./usr/bin/ferry ./usr/bin/run_dialog \
    ./usr/share/kestrel/KESTHELP.HLP \
    ./usr/share/man/man1/kestrel.1 ./usr/share/man/man1/kestrelc.1 ./usr/share/man/man1/ferry.1 \
    ./usr/include/tv/generated_dialog.h ./usr/include/tv/dialog.h ./usr/include/tv/dos/files.h \
    ./usr/lib/libtv_core.a ./usr/lib/libtv_dialogs.a \
    ./usr/lib/cmake/kestrel/kestrelConfig.cmake ./usr/lib/cmake/kestrel/KestrelDialog.cmake \
    ./usr/lib/pkgconfig/kestrel.pc; do
    grep -qx "$f" "$work/files" || { echo "missing from the package: $f"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libstdc++6; do
    case "$depends" in *"$d"*) ;; *) echo "Depends lacks $d: $depends"; status=1 ;; esac
done
[ "$(dpkg-deb -f "$deb" Package)" = kestrel ] || { echo "package name"; status=1; }
exit $status
