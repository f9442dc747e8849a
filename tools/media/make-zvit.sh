#!/usr/bin/env bash
# Turns the report form's source (a flat ODF text document) into the Word 97
# document the program fills, and checks the result the way the program will
# read it: every placeholder once, in filling order, "#povtor#" last.
#
#   make-zvit.sh SOURCE.fodt OUTPUT.doc
#   make-zvit.sh --check DOCUMENT.doc     only the check, of a made document
#
# LibreOffice runs headless with a profile of its own, made for this run and
# removed afterwards, so it neither touches nor attaches to anybody's office.
set -euo pipefail

die() { printf 'make-zvit: %s\n' "$*" >&2; exit 1; }

if [ $# -eq 2 ] && [ "$1" = --check ]; then
  mode=check src='' doc_in=$2
  [ -r "$doc_in" ] || die "cannot read $doc_in"
elif [ $# -eq 2 ]; then
  mode=make src=$1 out=$2
  [ -r "$src" ] || die "cannot read $src"
else
  die "usage: make-zvit.sh SOURCE.fodt OUTPUT.doc | make-zvit.sh --check DOCUMENT.doc"
fi

soffice=${ZNO_SOFFICE:-}
if [ -z "$soffice" ]; then
  for candidate in /usr/lib/libreoffice/program/soffice "$(command -v soffice || true)"; do
    [ -n "$candidate" ] && [ -x "$candidate" ] && { soffice=$candidate; break; }
  done
fi
[ -n "$soffice" ] || die "LibreOffice (soffice) is not installed (package libreoffice-writer)"

# The placeholders the program replaces, in the order it fills them.
placeholders=('#data#' '#fio#' '#pidg#' '#tema#' '#vsego#' '#prav#' '#max#'
              '#bal#' '#pravka#' '#chastest#' '#chas#' '#povtor#')

work=$(mktemp -d "${TMPDIR:-/tmp}/zno-zvit.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/profile" "$work/doc" "$work/txt"

office() { # convert-to-format outdir input
  # A bound on time: a hung office must fail the build, not stall it.
  timeout 180 "$soffice" --headless --invisible --norestore --nologo --nolockcheck \
    --nodefault "-env:UserInstallation=file://$work/profile" \
    --convert-to "$1" --outdir "$2" "$3" >"$work/office.log" 2>&1 ||
    { cat "$work/office.log" >&2; die "LibreOffice failed to convert $3 to $1"; }
}

doc=$work/doc/zvit.doc
if [ $mode = make ]; then
  cp "$src" "$work/zvit.fodt"
  office 'doc:MS Word 97' "$work/doc" "$work/zvit.fodt"
  [ -s "$doc" ] || { cat "$work/office.log" >&2; die "LibreOffice wrote no document"; }
else
  cp "$doc_in" "$doc"
fi

# A Word 97 document is an OLE compound file.
magic=$(head -c 8 "$doc" | od -An -tx1 | tr -d ' \n')
[ "$magic" = d0cf11e0a1b11ae1 ] || die "the converted file is not a Word 97 document"

# Read the document back as the program's word processor sees it.
office 'txt:Text (encoded):UTF8' "$work/txt" "$doc"
text=$work/txt/zvit.txt
[ -s "$text" ] || die "could not read the converted document back"
tr -d '\r' < "$text" > "$work/plain.txt"

last=0
for p in "${placeholders[@]}"; do
  n=$( { grep -o -F -- "$p" "$work/plain.txt" || true; } | wc -l)
  [ "$n" -eq 1 ] || die "the report form holds $p $n times instead of once"
  at=$(grep -b -o -F -- "$p" "$work/plain.txt" | cut -d: -f1)
  [ "$at" -ge "$last" ] || die "$p is out of order in the report form"
  last=$at
done
# Any other #word# would be a placeholder the program never fills.
others=$(grep -o -E '#[[:alnum:]_]+#' "$work/plain.txt" | grep -v -x -F -f <(printf '%s\n' "${placeholders[@]}") || true)
[ -z "$others" ] || die "the report form holds unknown placeholders: $others"
last_text=$(grep -v -E '^[[:space:]]*$' "$work/plain.txt" | tail -n 1)
[ "$last_text" = '#povtor#' ] || die "the report form must end with the #povtor# paragraph, not: $last_text"

if [ $mode = check ]; then
  printf 'make-zvit: %s: Word 97 document, %d placeholders in order\n' "$doc_in" "${#placeholders[@]}"
  exit 0
fi
mkdir -p "$(dirname "$out")"
cp "$doc" "$out.partial"
mv -f "$out.partial" "$out"
printf 'make-zvit: %s: Word 97 document, %d placeholders in order\n' "$out" "${#placeholders[@]}"
