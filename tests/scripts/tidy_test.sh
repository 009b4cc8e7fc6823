#!/usr/bin/env bash
# scripts/tidy.sh in a small repository of its own: which files it hands to
# run-clang-tidy, and the header filter it sets, for a full run, --changed and
# named files. cmake, deps.sh and run-clang-tidy are stubs (the last logs its
# arguments), so nothing is configured or checked.
# Usage: tidy_test.sh <repository root>
set -uo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

bin=$work/bin
mkdir -p "$bin"
printf '#!/bin/bash\nexit 0\n' >"$bin/cmake"
printf '#!/bin/bash\nprintf "%%s\\n" "$@" >"%s/log"\n' "$work" >"$bin/run-clang-tidy"
chmod +x "$bin/cmake" "$bin/run-clang-tidy"

# The repository: a header with its own source, another as near and a
# farther one, a header only another header includes, two test fixtures of
# one name, a header reached by a relative path, a header nothing includes
# and one that only a source outside the build includes.
r=$work/repo
mkdir -p "$r/scripts" "$r/examples/designed_dialog"
cp "$repo/scripts/tidy.sh" "$repo/.clang-tidy" "$r/"
mv "$r/tidy.sh" "$r/scripts/"
printf 'exit 0\n' >"$r/scripts/deps.sh"
touch "$r/examples/designed_dialog/greeting.src"
put() {  # put <path> <line>...
    mkdir -p "$(dirname "$r/$1")"
    local f=$1
    shift
    printf '%s\n' "$@" >"$r/$f"
}
put tv/views/include/tv/view.h '#include "tv/view_detail.h"'
put tv/views/include/tv/view_detail.h '#pragma once'
put tv/views/src/commands.cpp '#include "tv/view.h"'
put tv/views/src/view.cpp '#include "tv/view.h"'
put tv/dialogs/src/dialog.cpp '#include "tv/view.h"'
put kestrel/app/tests/support/fixture.h '#pragma once'
put kestrel/app/tests/app_test.cpp '#include "support/fixture.h"'
put kestrel/widgets/tests/support/fixture.h '#pragma once'
put kestrel/widgets/tests/widget_test.cpp '#include "support/fixture.h"'
put tv/msgbox/src/wrap.h '#pragma once'
put tv/msgbox/tests/wrap_test.cpp '#include "../src/wrap.h"'
put tv/outside/include/tv/outside.h '#pragma once'
put tv/outside/src/outside.cpp '#include "tv/outside.h"'
mkdir -p "$r/build-tidy"
{
    echo "["
    for f in tv/views/src/commands.cpp tv/views/src/view.cpp tv/dialogs/src/dialog.cpp kestrel/app/tests/app_test.cpp \
        kestrel/widgets/tests/widget_test.cpp tv/msgbox/tests/wrap_test.cpp; do
        echo "{ \"file\": \"$r/$f\" },"
    done
    echo "{}]"
} >"$r/build-tidy/compile_commands.json"
git -C "$r" init -q -b main
git -C "$r" add -A
git -C "$r" -c user.name=t -c user.email=t@t commit -qm base
git -C "$r" checkout -qb work

run() {  # run <args...>: output in $out, status in $status, run-clang-tidy's arguments in $log
    rm -f "$work/log"
    out=$(PATH="$bin:$PATH" bash "$r/scripts/tidy.sh" "$@" 2>&1)
    status=$?
    log=$(cat "$work/log" 2>/dev/null)
}
er=$(printf '%s' "$r" | sed 's/[][\.*^$+?(){}|]/\\&/g')  # $r as a regular expression
filter="^$er/(tv|kestrel|ferry|tools|tests|examples)/"

# 1. A full run: every file of the project, and the headers of the project
#    only (not a build folder's generated headers, not the system's).
run
[ "$status" -eq 0 ] || fail "1: exits $status: $out"
grep -qxF -- "-header-filter=$filter" <<<"$log" || fail "1: header filter in: $log"
grep -qxF -- "$filter" <<<"$log" || fail "1: files to check in: $log"
for h in tv/views/include/tv/view.h tests/support/include/kf/x.h examples/demo_app/demo.h; do
    grep -qE "$filter" <<<"$r/$h" || fail "1: the filter leaves out $h"
done
for h in "$r/build-tidy/examples/designed_dialog/kestrel_dialogs/designed_dialog/greeting.h" \
    /usr/include/gtest/gtest.h "$work/other/tv/views/include/tv/view.h"; do
    grep -qE "$filter" <<<"$h" && fail "1: the filter takes $h"
done

# 2. Nothing changed: nothing is checked.
run --changed
[ "$status" -eq 0 ] || fail "2: exits $status: $out"
[ -z "$log" ] || fail "2: run-clang-tidy was run: $log"

# 3. Changed headers (committed, not committed, new) are checked through the
#    nearest source that includes them, through another header if need be.
echo '// changed' >>"$r/tv/views/include/tv/view_detail.h"
git -C "$r" -c user.name=t -c user.email=t@t commit -qam detail
echo '// changed' >>"$r/kestrel/widgets/tests/support/fixture.h"
put tv/lonely.h '#pragma once'
run --changed
[ "$status" -eq 0 ] || fail "3: exits $status: $out"
want=$(printf '%s\n' "^$er/kestrel/widgets/tests/widget_test\\.cpp\$" "^$er/tv/views/src/view\\.cpp\$")
[ "$(grep '^\^' <<<"$log" | sort)" = "$want" ] || fail "3: files to check: $log"
grep -qxF -- "-header-filter=$filter" <<<"$log" || fail "3: header filter in: $log"
grep -qF "no source file of the build includes tv/lonely.h" <<<"$out" || fail "3: lonely.h not named in: $out"

# 4. Named files: a header reached by a relative path; a header no source of
#    the build includes and a file outside the build are refused.
run tv/msgbox/src/wrap.h
[ "$status" -eq 0 ] || fail "4: exits $status: $out"
grep -qxF -- "^$er/tv/msgbox/tests/wrap_test\\.cpp\$" <<<"$log" || fail "4: files to check: $log"
for f in tv/lonely.h tv/outside/include/tv/outside.h tv/outside/src/outside.cpp; do
    run "$f"
    [ "$status" -eq 2 ] || fail "4: $f: exits $status: $out"
    [ -z "$log" ] || fail "4: $f: run-clang-tidy was run: $log"
done

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "tidy.sh: all cases pass"
