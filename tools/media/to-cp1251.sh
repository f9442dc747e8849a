#!/usr/bin/env bash
# Writes a UTF-8 source into the content pack's encoding, Windows-1251.
#
#   to-cp1251.sh [--crlf] [--html] SOURCE OUTPUT
#
#   --crlf  end every line with CR LF, as the program's text files do
#   --html  the source declares <meta charset="utf-8">; the output declares
#           windows-1251 instead, so a browser reads it right
#
# A character that Windows-1251 cannot hold stops the conversion with its
# line number: the pack never ships a silently damaged text.
set -euo pipefail

die() { printf 'to-cp1251: %s\n' "$*" >&2; exit 1; }

crlf=0 html=0
while [ $# -gt 0 ]; do
  case $1 in
    --crlf) crlf=1; shift ;;
    --html) html=1; shift ;;
    --) shift; break ;;
    -*) die "unknown option $1" ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || die "usage: to-cp1251.sh [--crlf] [--html] SOURCE OUTPUT"
src=$1
out=$2
[ -r "$src" ] || die "cannot read $src"

work=$(mktemp -d "${TMPDIR:-/tmp}/zno-cp1251.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Line ends are made here, whatever the source has; a byte-order mark has no
# place in a Windows-1251 file.
sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$src" > "$work/text"
if [ $html -eq 1 ]; then
  n=$(grep -c -i '<meta charset="utf-8">' "$work/text" || true)
  [ "$n" -eq 1 ] || die "$src must declare <meta charset=\"utf-8\"> exactly once"
  sed -i 's/<meta charset="[uU][tT][fF]-8">/<meta charset="windows-1251">/' "$work/text"
fi

if ! iconv -f UTF-8 -t WINDOWS-1251 "$work/text" > "$work/encoded" 2> "$work/error"; then
  # Find the first line that does not convert, for a message a person can act on.
  lineno=0
  while IFS= read -r line || [ -n "$line" ]; do
    lineno=$((lineno + 1))
    printf '%s\n' "$line" | iconv -f UTF-8 -t WINDOWS-1251 >/dev/null 2>&1 ||
      die "$src:$lineno: a character that Windows-1251 cannot hold (or bad UTF-8): $line"
  done < "$work/text"
  die "$src: $(cat "$work/error")"
fi
if [ $crlf -eq 1 ]; then
  sed -i 's/$/\r/' "$work/encoded"
fi

mkdir -p "$(dirname "$out")"
cp "$work/encoded" "$out.partial"
mv -f "$out.partial" "$out"
