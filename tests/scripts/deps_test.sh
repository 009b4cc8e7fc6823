#!/usr/bin/env bash
# scripts/deps.sh and scripts/kestrel.sh on machines set up by stubs: a user
# who is not root and has no sudo, root, a user with sudo; with tools and
# packages present or missing. apt-get and sudo are stubs that log their
# arguments, so nothing is installed. Usage: deps_test.sh <repository root>
set -uo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# stub <dir> <name> <body>: an executable script named name in dir.
stub() {
    mkdir -p "$1"
    printf '#!/bin/bash\n%s\n' "$3" >"$1/$2"
    chmod +x "$1/$2"
}

# A bin directory with only the basic tools the scripts need, plus stubs.
# uid: what id -u answers; pkgs: "none" (dpkg knows no package) or "all".
make_machine() {
    local dir=$1 uid=$2 pkgs=$3
    mkdir -p "$dir"
    for t in bash env grep sed head cat dirname mkdir nproc; do
        ln -sf "$(command -v $t)" "$dir/$t"
    done
    stub "$dir" id "[ \"\$1\" = -u ] && echo $uid"
    if [ "$pkgs" = all ]; then
        stub "$dir" dpkg-query 'echo "install ok installed"'
    else
        stub "$dir" dpkg-query 'exit 1'
    fi
    stub "$dir" apt-get "echo \"apt-get \$*\" >>$dir/log"
    stub "$dir" apt-cache 'echo "clang"; echo "  Depends: clang-19"'
}

run() {  # run <bin dir> <command...>: output in $out, status in $status
    local dir=$1
    shift
    out=$(env -i PATH="$dir" HOME="$work" KF_DEPS_SUDO=kf-no-sudo "$@" 2>&1)
    status=$?
}

# 1. No root, no sudo, compiler, cmake, make and the terminfo library present:
#    --build is satisfied.
m=$work/m1
make_machine "$m" 1000 all
for t in cmake g++ make; do stub "$m" $t 'exit 0'; done
run "$m" bash "$repo/scripts/deps.sh" --build
[ "$status" -eq 0 ] || fail "1: --build with the tools present exits $status: $out"
[ -z "$out" ] || fail "1: --build with the tools present prints: $out"

# 2. No root, no sudo, nothing present: the one command to run, status 1, and
#    the fuzzer packages follow the version apt would install (no clang yet).
m=$work/m2
make_machine "$m" 1000 none
run "$m" bash "$repo/scripts/deps.sh"
[ "$status" -eq 1 ] || fail "2: exits $status"
want="  apt-get install -y cmake g++ make libncurses-dev tmux libxml2-utils librsvg2-bin groff mandoc dpkg-dev libgtest-dev libbenchmark-dev clang clang-tidy libfuzzer-19-dev libclang-rt-19-dev"
grep -qxF -- "$want" <<<"$out" || fail "2: no line '$want' in: $out"
[ ! -e "$m/log" ] || fail "2: apt-get was run: $(cat "$m/log")"
grep -q "^installing:" <<<"$out" && fail "2: claims to install: $out"

# 3. The fuzzer packages follow the installed clang's version.
m=$work/m3
make_machine "$m" 1000 none
for t in cmake g++ make tmux xmllint rsvg-convert groff mandoc dpkg-shlibdeps run-clang-tidy; do stub "$m" $t 'exit 0'; done
stub "$m" clang++ 'echo "Debian clang version 16.0.6 (15)"'
run "$m" bash "$repo/scripts/deps.sh"
want="  apt-get install -y libncurses-dev libgtest-dev libbenchmark-dev libfuzzer-16-dev libclang-rt-16-dev"
grep -qxF -- "$want" <<<"$out" || fail "3: no line '$want' in: $out"

# 4. kestrel.sh on a machine without cmake, root or sudo: the command to run,
#    and no build is tried.
m=$work/m4
make_machine "$m" 1000 none
stub "$m" g++ 'exit 0'
stub "$m" make 'exit 0'
run "$m" bash "$repo/scripts/kestrel.sh"
[ "$status" -eq 1 ] || fail "4: kestrel.sh exits $status: $out"
grep -qxF -- "  apt-get install -y cmake libncurses-dev" <<<"$out" || fail "4: no install line in: $out"

# 5. As root: installs directly, with the packages that are missing only.
m=$work/m5
make_machine "$m" 0 all
for t in g++ make tmux xmllint rsvg-convert groff mandoc dpkg-shlibdeps run-clang-tidy; do stub "$m" $t 'exit 0'; done
stub "$m" clang++ 'echo "clang version 14.0.6"'
run "$m" bash "$repo/scripts/deps.sh"
[ "$status" -eq 0 ] || fail "5: exits $status: $out"
grep -qxF "installing: cmake" <<<"$out" || fail "5: no 'installing: cmake' in: $out"
grep -qxF "apt-get install -y -qq cmake" "$m/log" || fail "5: apt-get log: $(cat "$m/log")"

# 6. Not root, with sudo: installs through it.
m=$work/m6
make_machine "$m" 1000 all
for t in cmake g++ make clang++ xmllint rsvg-convert groff mandoc dpkg-shlibdeps run-clang-tidy; do stub "$m" $t 'exit 0'; done
stub "$m" kf-sudo "echo \"sudo \$*\" >>$m/log; \"\$@\""
out=$(env -i PATH="$m" HOME="$work" KF_DEPS_SUDO=kf-sudo bash "$repo/scripts/deps.sh" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "6: exits $status: $out"
grep -qxF "sudo apt-get install -y -qq tmux" "$m/log" || fail "6: sudo log: $(cat "$m/log")"

# 7. A wrong argument is refused.
run "$work/m1" bash "$repo/scripts/deps.sh" --bogus
[ "$status" -eq 2 ] || fail "7: --bogus exits $status"

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "deps.sh: all cases pass"
