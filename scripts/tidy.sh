#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy and exits non-zero on any
# finding. The compilation database is a build folder of its own, build-tidy/:
# a clang configuration with the fuzz targets and the benchmarks, so that
# every source file of the project is in it.
#
#   scripts/tidy.sh              every source file
#   scripts/tidy.sh FILE...      only these source files (.cpp)
#   scripts/tidy.sh --changed    the source files that differ from main,
#                                committed or not
#
# KF_JOBS sets the parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${KF_JOBS:-$(nproc 2>/dev/null || echo 2)}

files=()
case "${1:-}" in
    --changed)
        base=$(git merge-base main HEAD)
        mapfile -t files < <({
            git diff --name-only --diff-filter=d "$base" -- '*.cpp'
            git ls-files --others --exclude-standard -- '*.cpp'
        } | sort -u)
        if ((${#files[@]} == 0)); then
            echo "tidy: no source file differs from main"
            exit 0
        fi
        ;;
    -*)
        echo "usage: scripts/tidy.sh [--changed | FILE...]" >&2
        exit 2
        ;;
    *) files=("$@") ;;
esac

bash scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DKF_FUZZ=ON \
    -DKF_BENCH=ON -DKF_WERROR=OFF >/dev/null
# The one generated dialog that a source file includes (kestrel_add_dialog:
# kestrelc writes its source at build time, a script its header). The
# designed_dialog_source test keeps that source equal to the copy kept beside
# the design, which stands in for it here, so that nothing is built.
gen=build-tidy/examples/designed_dialog/kestrel_dialogs/designed_dialog
mkdir -p "$gen"
cp examples/designed_dialog/greeting.src "$gen/greeting.SRC"
cmake -DSOURCE="$root/$gen/greeting.SRC" -DHEADER="$root/$gen/greeting.h" -DNAMESPACE=greeting \
    -DDESIGN="$root/examples/designed_dialog/greeting.DLG" -P cmake/KestrelDialogHeader.cmake

# run-clang-tidy takes regular expressions of the files to check.
patterns=()
if ((${#files[@]} == 0)); then
    patterns=("^$root/(tv|kestrel|ferry|tools|tests|examples)/")
else
    for f in "${files[@]}"; do
        path=$(realpath -m "$f")
        if ! grep -qF "\"file\": \"$path\"" build-tidy/compile_commands.json; then
            echo "tidy: $f is no source file of the build (a header is checked with the" \
                "sources that include it)" >&2
            exit 2
        fi
        patterns+=("^$(printf '%s' "$path" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$")
    done
fi
run-clang-tidy -p build-tidy -j "$jobs" -quiet "${patterns[@]}"
