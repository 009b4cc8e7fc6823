#!/usr/bin/env bash
# Builds kestrel and its command-line companions kestrelc, dlg2rez and
# run_dialog (without the tests, so only a C++ compiler, CMake and make are
# needed) in build-kestrel/ and starts kestrel in this terminal. KF_JOBS sets the
# parallel build jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --build
log=build-kestrel/configure.log
mkdir -p build-kestrel
if ! cmake -S . -B build-kestrel -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKF_TESTS=OFF -DKF_BENCH=OFF \
    >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
cmake --build build-kestrel -j "${KF_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target kestrel kestrelc dlg2rez run_dialog
exec build-kestrel/kestrel/app/kestrel "$@"
