#!/usr/bin/env bash
# Checks for the build and test tools (Debian packages) and installs the ones
# that are missing: as root directly, otherwise through sudo. When neither is
# possible it prints the one apt-get command to run and exits with status 1.
#
#   scripts/deps.sh           everything scripts/test.sh and scripts/tidy.sh use
#   scripts/deps.sh --build   only what building the programs needs
#
# KF_DEPS_SUDO names the sudo command (default "sudo"); the tests point it at
# a missing program to act as a machine without sudo.
set -euo pipefail

mode=all
case "${1:-}" in
    "") ;;
    --build) mode=build ;;
    *)
        echo "usage: scripts/deps.sh [--build]" >&2
        exit 2
        ;;
esac

have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The major version of the installed clang, or of the one apt-get would
# install; empty when neither is known.
clang_major() {
    if have_cmd clang++; then
        clang++ --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1
    elif have_cmd apt-cache; then
        apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1
    fi
}

missing() {
    have_cmd cmake || echo cmake
    # A C++ compiler that CMake finds: CXX when set, else c++ or g++.
    have_cmd "${CXX:-c++}" || have_cmd g++ || echo g++
    have_cmd make || echo make
    # The terminfo library and its header (the screen writer reads the
    # terminal's capabilities through it).
    have_pkg libncurses-dev || echo libncurses-dev
    [ "$mode" = build ] && return
    have_cmd tmux || echo tmux
    # kestrelc show --svg is parsed and rendered by the tests.
    have_cmd xmllint || echo libxml2-utils
    have_cmd rsvg-convert || echo librsvg2-bin
    # The manual pages' lint, and the Debian package's tools.
    have_cmd groff || echo groff
    have_cmd mandoc || echo mandoc
    have_cmd dpkg-shlibdeps || echo dpkg-dev
    have_pkg libgtest-dev || echo libgtest-dev
    have_pkg libbenchmark-dev || echo libbenchmark-dev
    have_cmd clang++ || echo clang
    have_cmd run-clang-tidy || echo clang-tidy
    # libFuzzer and the sanitizer runtimes must match the compiler's version.
    local v
    v=$(clang_major)
    if [ -n "$v" ]; then
        have_pkg "libfuzzer-$v-dev" || echo "libfuzzer-$v-dev"
        have_pkg "libclang-rt-$v-dev" || echo "libclang-rt-$v-dev"
    fi
}

mapfile -t need < <(missing)
((${#need[@]})) || exit 0

if ! have_cmd apt-get; then
    echo "deps.sh: missing ${need[*]}; install them with the system's package manager" >&2
    exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=${KF_DEPS_SUDO:-sudo}
    if ! have_cmd "$sudo_cmd"; then
        echo "deps.sh: missing ${need[*]}, and installing needs root; as root, run:" >&2
        echo "  apt-get install -y ${need[*]}" >&2
        exit 1
    fi
    sudo=("$sudo_cmd")
fi

echo "installing: ${need[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${need[@]}"

# A freshly installed clang brings its version's fuzzer and runtime packages now.
mapfile -t need < <(missing)
if ((${#need[@]})); then
    echo "installing: ${need[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${need[@]}"
fi
