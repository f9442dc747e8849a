#!/usr/bin/env bash
# Checks the credits of the about window against what the window can show
# and writes them into the pack's encoding (Windows-1251, CR LF).
#
#   make-credits.sh SOURCE.txt OUTPUT.txt
#
# The window has four fixed groups with a fixed number of entries each and
# labels of fixed size, so the source must match them exactly; the format is
# described at the top of the source itself.
set -euo pipefail

die() { printf 'make-credits: %s\n' "$*" >&2; exit 1; }

[ $# -eq 2 ] || die "usage: make-credits.sh SOURCE.txt OUTPUT.txt"
src=$1
out=$2
[ -r "$src" ] || die "cannot read $src"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Lengths are counted in characters: every byte of UTF-8 that does not
# continue a character starts one.
LC_ALL=C awk -v src="$src" '
  function chars(s,   n) { n = length(s); return n - gsub(/[\200-\277]/, "", s) }
  function fail(msg) { printf "make-credits: %s:%d: %s\n", src, NR, msg > "/dev/stderr"; bad = 1; exit 1 }
  BEGIN {
    want[1] = "Під загальною редакцією"; entries[1] = 1
    want[2] = "Автор";                   entries[2] = 1
    want[3] = "Педагогічний дизайн";     entries[3] = 2
    want[4] = "Експерт-тестолог";        entries[4] = 1
    g = 0; expect = "group"
  }
  { sub(/\r$/, "") }
  /^#/ || /^[ \t]*$/ { next }
  {
    i = index($0, ":")
    if (i == 0) fail("expected \"key: value\", got: " $0)
    key = substr($0, 1, i - 1); value = substr($0, i + 1); sub(/^ /, "", value)
    if (value ~ /^[ \t]*$/) fail("\"" key ":\" has no text")
    if (key == "group") {
      if (g > 0 && n[g] != entries[g]) fail("group \"" want[g] "\" needs " entries[g] " entries, has " n[g])
      if (expect == "about") fail("the last name line has no about line")
      g++
      if (g > 4) fail("only four groups fit the window")
      if (value != want[g]) fail("group " g " must be \"" want[g] "\", not \"" value "\"")
      n[g] = 0; expect = "name"
    } else if (key == "name") {
      if (g == 0) fail("a name line before the first group")
      if (expect == "about") fail("a name line must be followed by its about line")
      if (chars(value) > 40) fail("name line longer than 40 characters (" chars(value) ")")
      n[g]++; expect = "about"
    } else if (key == "about") {
      if (expect != "about") fail("an about line must follow a name line")
      if (chars(value) > 110) fail("about line longer than 110 characters (" chars(value) ")")
      expect = "name"
    } else fail("unknown key \"" key "\" (group, name, about)")
  }
  END {
    if (bad) exit 1
    if (expect == "about") fail("the last name line has no about line")
    if (g != 4) fail("four groups needed, found " g)
    if (n[g] != entries[g]) fail("group \"" want[g] "\" needs " entries[g] " entries, has " n[g])
  }
' "$src" || exit 1

"$here/to-cp1251.sh" --crlf "$src" "$out"
