#!/usr/bin/env bash
# Checks the media files of a portable folder the way the program and a
# student will meet them:
#   sourcer/film-XVid.avi  XviD 720 x 576, 25 frames a second, 30–60 s, with
#                          sound; a frame from the middle decodes and shows
#                          a card (the palette's blue, with text on it)
#   sourcer/help.htm       Windows-1251, declares it, every link inside it
#                          leads somewhere
#   sourcer/credits.txt    Windows-1251 with CR LF, the same bytes the
#                          credits source makes
#   sourcer/zvit.doc       a Word 97 document with every placeholder once,
#                          in filling order, "#povtor#" last
#
#   check-media.sh PORTABLE_DIR CREDITS_SOURCE
set -euo pipefail

die() { printf 'check-media: %s\n' "$*" >&2; exit 1; }

[ $# -eq 2 ] || die "usage: check-media.sh PORTABLE_DIR CREDITS_SOURCE"
dir=$1/sourcer
credits_src=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zno-check-media.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ---- film -------------------------------------------------------------------
film=$dir/film-XVid.avi
[ -s "$film" ] || die "$film is missing"
probe() { ffprobe -v error -select_streams "$1" -show_entries "$2" -of default=nw=1:nk=1 "$film"; }
[ "$(probe v:0 stream=codec_name)" = mpeg4 ] || die "film: video is not MPEG-4 Part 2"
[ "$(probe v:0 stream=codec_tag_string)" = XVID ] || die "film: video is not tagged XVID"
[ "$(probe v:0 stream=width)x$(probe v:0 stream=height)" = 720x576 ] || die "film: not 720 x 576"
[ "$(probe v:0 stream=sample_aspect_ratio)" = 1:1 ] || die "film: pixels are not square"
[ "$(probe v:0 stream=r_frame_rate)" = 25/1 ] || die "film: not 25 frames a second"
audio=$(probe a:0 stream=codec_name)
case $audio in pcm_s16le|mp3) ;; *) die "film: no PCM or MP3 sound (found '${audio}')" ;; esac
[ "$(ffprobe -v error -show_entries format=format_name -of default=nw=1:nk=1 "$film")" = avi ] ||
  die "film: not an AVI file"
duration=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$film")
awk -v d="$duration" 'BEGIN { exit !(d >= 30 && d <= 60) }' || die "film: lasts $duration s, not 30–60 s"

# Decode every frame once: a damaged stream shows up as a decoding error.
errors=$(ffmpeg -nostdin -v error -i "$film" -f null - 2>&1 | head -n 5)
[ -z "$errors" ] || die "film: does not decode cleanly: $errors"
# A card's background is the palette's deep blue and its text makes the
# picture vary. Look at three frames: one of them may fall into a fade.
card_seen=''
for part in 0.4 0.5 0.6; do
  at=$(awk -v d="$duration" -v p=$part 'BEGIN { printf "%.2f", d * p }')
  ffmpeg -nostdin -v error -ss "$at" -i "$film" -frames:v 1 -y "$work/frame.png"
  [ -s "$work/frame.png" ] || die "film: no frame at $at s"
  read -r r g b spread < <(convert "$work/frame.png" -format \
    '%[fx:int(255*p{700,300}.r)] %[fx:int(255*p{700,300}.g)] %[fx:int(255*p{700,300}.b)] %[fx:standard_deviation]\n' info:)
  if awk -v r="$r" -v g="$g" -v b="$b" -v s="$spread" 'BEGIN {
       d = (r - 31) ^ 2 + (g - 59) ^ 2 + (b - 115) ^ 2; exit !(d < 12 * 12 && s > 0.05) }'; then
    card_seen=$at
    break
  fi
done
[ -n "$card_seen" ] || die "film: no frame near the middle shows a card (last: rgb($r,$g,$b), spread $spread)"
# There is speech, not silence.
peak=$(ffmpeg -nostdin -v info -i "$film" -vn -af volumedetect -f null - 2>&1 |
  sed -n 's/.*max_volume: \(-\{0,1\}[0-9.]*\) dB.*/\1/p')
if [ -z "$peak" ] || ! awk -v p="$peak" 'BEGIN { exit !(p > -20) }'; then
  die "film: the sound is silent (peak ${peak:-?} dB)"
fi

# ---- help page ----------------------------------------------------------------
help=$dir/help.htm
[ -s "$help" ] || die "$help is missing"
iconv -f WINDOWS-1251 -t UTF-8 "$help" > "$work/help.html" || die "help: not Windows-1251"
grep -q -F '<meta charset="windows-1251">' "$work/help.html" || die "help: does not declare windows-1251"
grep -q -F 'Правило п' "$work/help.html" || die "help: the text is not readable Ukrainian"
while IFS= read -r anchor; do
  grep -q -F "id=\"$anchor\"" "$work/help.html" || die "help: link to #$anchor leads nowhere"
done < <(grep -o 'href="#[^"]*"' "$work/help.html" | sed 's/href="#\(.*\)"/\1/' | sort -u)

# ---- credits -------------------------------------------------------------------
credits=$dir/credits.txt
[ -s "$credits" ] || die "$credits is missing"
"$here/make-credits.sh" "$credits_src" "$work/credits.txt"
cmp -s "$credits" "$work/credits.txt" || die "credits: $credits is not what $credits_src makes"
if LC_ALL=C grep -q -v $'\r$' "$credits"; then die "credits: a line does not end with CR LF"; fi

# ---- report form ----------------------------------------------------------------
"$here/make-zvit.sh" --check "$dir/zvit.doc" >/dev/null

printf 'check-media: %s: film %s s (%s), help, credits and report form are right\n' \
  "$1" "$duration" "$audio"
