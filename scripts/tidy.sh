#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source file of
# the project (in a build folder of its own, build-tidy/) and exits non-zero
# on any finding. KF_JOBS sets the parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KF_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DKF_BENCH=OFF >/dev/null
run-clang-tidy -p build-tidy -j "$jobs" -quiet "$PWD/(tv|kestrel|ferry|tools|tests|examples)/"
