#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy and exits non-zero on any
# finding. The compilation database is a build folder of its own, build-tidy/:
# a clang configuration with the fuzz targets and the benchmarks, so that
# every source file of the project is in it.
#
#   scripts/tidy.sh              every source file
#   scripts/tidy.sh FILE...      only these files (.cpp, or .h: see below)
#   scripts/tidy.sh --changed    the files that differ from main, committed
#                                or not
#
# Findings in the project's own headers are reported too (HeaderFilterRegex
# of .clang-tidy, anchored here at the repository's root, so that the headers
# a build folder generates stay out). A header is checked through one source
# file that includes it: the nearest one in the tree.
#
# KF_JOBS sets the parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${KF_JOBS:-$(nproc 2>/dev/null || echo 2)}

escape() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }
# The project's own files: the header filter, and the sources of a full run.
own="^$(escape "$root")$(sed -n "s/^HeaderFilterRegex: *'\(.*\)'\$/\1/p" .clang-tidy)"

# How many leading folders the paths $1 and $2 share.
shared_folders() {
    local a b n=0
    a=$(dirname "$1")/
    b=$(dirname "$2")/
    while [[ "$a" == */* && "$b" == */* && "${a%%/*}" == "${b%%/*}" ]]; do
        a=${a#*/}
        b=${b#*/}
        n=$((n + 1))
    done
    echo "$n"
}

# The source file to check the header $1 (a path from the root) through: of
# the files whose #include names it (by a path from the includer's folder, or
# from an include folder), the source of the build nearest to it in the tree
# (of two as near, the one named after it); when only headers include it, the nearest source of the first of them that
# a source includes. Prints nothing when no source does.
source_for() {
    local header file spelled near best best_near seen=" $1 "
    local -a todo=("$1")
    while ((${#todo[@]})); do
        header=${todo[0]}
        todo=("${todo[@]:1}")
        best=""
        best_near=-1
        while IFS=: read -r file spelled; do
            spelled=${spelled#*\"}
            spelled=${spelled%%\"*}
            [[ "$header" == */"$spelled" ]] ||
                [ "$(realpath -m --relative-to=. "$(dirname "$file")/$spelled")" = "$header" ] ||
                continue
            if [[ "$file" == *.cpp ]]; then
                [ -n "${in_build[$file]:-}" ] || continue
                near=$(($(shared_folders "$header" "$file") * 2))
                [ "$(basename "$file" .cpp)" != "$(basename "${header%.*}")" ] || near=$((near + 1))
                if ((near > best_near)); then
                    best=$file
                    best_near=$near
                fi
            elif [[ "$seen" != *" $file "* ]]; then
                seen+="$file "
                todo+=("$file")
            fi
        done < <(git grep --untracked -E \
            "^#include \"([^\"]*/)?$(escape "$(basename "$header")")\"" -- '*.cpp' '*.h')
        if [ -n "$best" ]; then
            echo "$best"
            return
        fi
    done
}

files=()
changed=false
case "${1:-}" in
    --changed)
        changed=true
        base=$(git merge-base main HEAD)
        mapfile -t files < <({
            git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' '*.inc'
            git ls-files --others --exclude-standard -- '*.cpp' '*.h' '*.inc'
        } | sort -u)
        if ((${#files[@]} == 0)); then
            echo "tidy: no source file or header differs from main"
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

# Each header stands for the source file it is checked through.
declare -A in_build=()
while read -r f; do
    in_build[${f#"$root"/}]=1
done < <(grep -o '"file": "[^"]*"' build-tidy/compile_commands.json | sed 's/^"file": "\(.*\)"$/\1/')
sources=()
for f in "${files[@]}"; do
    case "$f" in
        *.h | *.inc)
            src=$(source_for "$(realpath -m --relative-to=. "$f")")
            if [ -n "$src" ]; then
                sources+=("$src")
            elif $changed; then
                echo "tidy: no source file of the build includes $f, so it is not checked"
            else
                echo "tidy: no source file of the build includes $f" >&2
                exit 2
            fi
            ;;
        *) sources+=("$f") ;;
    esac
done
mapfile -t files < <(((${#sources[@]})) && printf '%s\n' "${sources[@]}" | sort -u)
if $changed && ((${#files[@]} == 0)); then
    exit 0
fi

# run-clang-tidy takes regular expressions of the files to check.
patterns=()
if ((${#files[@]} == 0)); then
    patterns=("$own")
else
    for f in "${files[@]}"; do
        path=$(realpath -m "$f")
        if ! grep -qF "\"file\": \"$path\"" build-tidy/compile_commands.json; then
            echo "tidy: $f is no source file of the build" >&2
            exit 2
        fi
        patterns+=("^$(escape "$path")\$")
    done
fi
run-clang-tidy -p build-tidy -j "$jobs" -quiet -header-filter="$own" "${patterns[@]}"
