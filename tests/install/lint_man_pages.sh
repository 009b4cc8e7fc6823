#!/bin/sh
# The manual pages render without a warning: groff with every warning on,
# and mandoc's lint. Usage: lint_man_pages.sh PAGE...
status=0
for page in "$@"; do
    out=$(groff -ww -man -Tutf8 -z "$page" 2>&1) || status=1
    [ -z "$out" ] || { printf '%s\n' "$out"; status=1; }
    out=$(mandoc -T lint -W warning "$page" 2>&1) || status=1
    [ -z "$out" ] || { printf '%s\n' "$out"; status=1; }
done
exit $status
