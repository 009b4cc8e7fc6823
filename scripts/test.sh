#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests in the
# AddressSanitizer + UndefinedBehaviorSanitizer build, then each fuzz target
# for a short fixed number of inputs. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${KF_JOBS:-$(nproc 2>/dev/null || echo 2)}  # KF_JOBS: parallel jobs on a shared machine

bash scripts/deps.sh

# KF_WERROR=ON (as CI sets it) makes every compiler warning an error.
werror=${KF_WERROR:-OFF}
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKF_SANITIZE=ON -DKF_BENCH=ON \
    -DKF_WERROR="$werror" >/dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-test && ctest --output-on-failure -j "$jobs" -LE fuzz)

# Fuzz targets need clang's libFuzzer; each runs a fixed number of inputs.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKF_FUZZ=ON -DKF_BENCH=OFF -DKF_WERROR="$werror" >/dev/null
cmake --build build-fuzz -j "$jobs" --target kf_fuzzers
(cd build-fuzz && ctest --output-on-failure -L fuzz)
echo "all tests done in $root"
