#!/usr/bin/env bash
# Makes the introductory film from its text source: one title card per
# "card:" block, Ukrainian narration spoken by espeak-ng, all put together
# as XviD video with PCM sound in an AVI file, 720 x 576 at 25 frames a
# second — the size of the film panel, with square pixels so the program
# can draw it 1:1.
#
#   make-film.sh SOURCE.txt OUTPUT.avi
#
# Needs ImageMagick (convert), espeak-ng (voice uk), ffmpeg with libxvid
# and the DejaVu fonts. The output is written to a temporary name and moved
# into place only when complete, so a failed run never leaves a film that
# looks up to date.
set -euo pipefail

die() { printf 'make-film: %s\n' "$*" >&2; exit 1; }

[ $# -eq 2 ] || die "usage: make-film.sh SOURCE.txt OUTPUT.avi"
src=$1
out=$2
[ -r "$src" ] || die "cannot read $src"

font_dir=/usr/share/fonts/truetype/dejavu
font_regular=$font_dir/DejaVuSans.ttf
font_bold=$font_dir/DejaVuSans-Bold.ttf
for f in "$font_regular" "$font_bold"; do
  [ -r "$f" ] || die "font $f is missing (package fonts-dejavu-core)"
done
for tool in convert espeak-ng ffmpeg ffprobe; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

# Palette shared with the program's windows.
blue='#1F3B73'
yellow='#FFD54A'
muted='#A9BCE0'

width=720
height=576
fps=25
min_total=30
max_total=60
# Silence before and after each card's narration, in seconds.
lead_in=0.5
lead_out=0.8
fade=0.3
voice_speed=155

work=$(mktemp -d "${TMPDIR:-/tmp}/zno-film.XXXXXX")
partial=''
trap 'rm -rf "$work"; [ -z "$partial" ] || rm -f "$partial"' EXIT

# ---- read the source -------------------------------------------------------
titles=() styles=() texts=() says=()
n=-1
lineno=0
while IFS= read -r line || [ -n "$line" ]; do
  lineno=$((lineno + 1))
  line=${line%$'\r'}
  case $line in ''|'#'*) continue ;; esac
  [[ $line == *:* ]] || die "$src:$lineno: expected 'key: value', got: $line"
  key=${line%%:*}
  value=${line#*:}
  value=${value# }
  case $key in
    card)
      [ -n "$value" ] || die "$src:$lineno: a card needs a title"
      n=$((n + 1))
      titles[n]=$value styles[n]=plain texts[n]='' says[n]=''
      ;;
    style|text|say)
      [ $n -ge 0 ] || die "$src:$lineno: '$key' before the first card"
      case $key in
        style)
          case $value in cover|plain) styles[n]=$value ;;
            *) die "$src:$lineno: unknown style '$value' (cover or plain)" ;;
          esac ;;
        text) texts[n]+=$value$'\n' ;;
        say) says[n]+="${says[n]:+ }$value" ;;
      esac
      ;;
    *) die "$src:$lineno: unknown key '$key' (card, style, text, say)" ;;
  esac
done < "$src"
count=$((n + 1))
[ $count -gt 0 ] || die "$src holds no card"
for ((i = 0; i < count; i++)); do
  [ -n "${says[i]}" ] || die "card '${titles[i]}' has no narration (say:)"
done

# ImageMagick reads '%' as the start of an escape and a leading '@' as a
# file name: hand it card text literally.
im_text() {
  local s=${1//%/%%}
  [[ $s == @* ]] && s="\\$s"
  printf '%s' "$s"
}

# ---- draw the cards ----------------------------------------------------------
draw_plain() { # index output
  local i=$1 png=$2 col=() line
  col+=( '(' -size 620x -background none -fill white -font "$font_bold"
         -pointsize 36 caption:"$(im_text "${titles[i]}")" ')'
         '(' -size 1x18 xc:none ')'
         '(' -size 120x6 xc:"$yellow" ')'
         '(' -size 1x30 xc:none ')' )
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    # The dot sits on the middle of the first line's small letters.
    col+=( '(' '(' -size 36x34 xc:none -fill "$yellow" -draw 'circle 10,19 10,13' ')'
           '(' -size 584x -background none -fill white -font "$font_regular"
           -pointsize 27 -interline-spacing 4 caption:"$(im_text "$line")" ')'
           -background none +append ')'
           '(' -size 1x16 xc:none ')' )
  done <<< "${texts[i]}"
  convert -respect-parentheses -size ${width}x${height} xc:"$blue" \
    -fill "$yellow" -draw "rectangle 0,0 11,$((height - 1))" \
    '(' "${col[@]}" -background none -append ')' \
    -geometry +56+64 -composite \
    -fill "$muted" -draw "rectangle 56,$((height - 66)) $((width - 56)),$((height - 65))" \
    -font "$font_regular" -pointsize 17 \
    -gravity SouthWest -annotate +56+30 "$(im_text "${titles[0]}")" \
    -gravity SouthEast -annotate +56+30 "$((i + 1)) / $count" \
    PNG24:"$png"
}

draw_cover() { # index output
  local i=$1 png=$2 col=() line
  col+=( '(' -size 660x -background none -fill white -font "$font_bold"
         -pointsize 46 -gravity center caption:"$(im_text "${titles[i]}")" ')'
         '(' -size 1x26 xc:none ')'
         '(' -size 160x8 xc:"$yellow" ')'
         '(' -size 1x26 xc:none ')' )
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    col+=( '(' -size 660x -background none -fill "$yellow" -font "$font_regular"
           -pointsize 28 -gravity center caption:"$(im_text "$line")" ')'
           '(' -size 1x12 xc:none ')' )
  done <<< "${texts[i]}"
  convert -respect-parentheses -size ${width}x${height} xc:"$blue" \
    -fill "$yellow" -draw "rectangle 0,0 $((width - 1)),11" \
    -draw "rectangle 0,$((height - 12)) $((width - 1)),$((height - 1))" \
    '(' "${col[@]}" -background none -gravity center -append ')' \
    -gravity center -geometry +0-10 -composite \
    PNG24:"$png"
}

# ---- speak and time each card --------------------------------------------------
durations=()
total=0
for ((i = 0; i < count; i++)); do
  png=$work/card$i.png
  wav=$work/say$i.wav
  if [ "${styles[i]}" = cover ]; then draw_cover $i "$png"; else draw_plain $i "$png"; fi
  espeak-ng -v uk -s "$voice_speed" -w "$wav" -- "${says[i]}"
  spoken=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$wav")
  # Whole frames, so the cards line up with the sound.
  d=$(awk -v s="$spoken" -v a="$lead_in" -v b="$lead_out" -v f=$fps \
        'BEGIN { x = (s + a + b) * f; n = int(x); if (n < x) n++; if (n < 3 * f) n = 3 * f; printf "%.2f", n / f }')
  durations[i]=$d
  total=$(awk -v t="$total" -v d="$d" 'BEGIN { printf "%.2f", t + d }')
done

awk -v t="$total" -v lo=$min_total -v hi=$max_total 'BEGIN { exit !(t >= lo && t <= hi) }' ||
  die "the film would last $total s; it must last $min_total to $max_total s: shorten or lengthen the narration in $src"

# ---- put it together -------------------------------------------------------------
inputs=() graph='' joined=''
for ((i = 0; i < count; i++)); do
  d=${durations[i]}
  frames=$(awk -v d="$d" -v f=$fps 'BEGIN { printf "%d", d * f + 0.5 }')
  fade_out=$(awk -v d="$d" -v f=$fade 'BEGIN { printf "%.2f", d - f }')
  inputs+=( -i "$work/card$i.png" -i "$work/say$i.wav" )
  # Convert the still once, then repeat it: converting every repeated frame
  # from RGB would cost more than the whole encode.
  graph+="[$((2 * i)):v]format=yuv420p,setsar=1,loop=loop=$((frames - 1)):size=1:start=0,"
  graph+="setpts=N/($fps*TB),fade=t=in:st=0:d=$fade,fade=t=out:st=$fade_out:d=${fade}[v$i];"
  graph+="[$((2 * i + 1)):a]aresample=22050,aformat=sample_fmts=s16:channel_layouts=mono,"
  graph+="adelay=$(awk -v a=$lead_in 'BEGIN { print a * 1000 }'):all=1,apad,atrim=duration=${d}[a$i];"
  joined+="[v$i][a$i]"
done
graph+="${joined}concat=n=$count:v=1:a=1[v][a]"

partial=$out.partial.avi
mkdir -p "$(dirname "$out")"
ffmpeg -nostdin -hide_banner -loglevel error -y "${inputs[@]}" \
  -filter_complex "$graph" -map '[v]' -map '[a]' \
  -c:v libxvid -vtag XVID -q:v 3 -g 125 -r $fps \
  -c:a pcm_s16le -ar 22050 -ac 1 \
  -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
  -f avi "$partial"
mv -f "$partial" "$out"
printf 'make-film: %s: %d cards, %s s\n' "$out" "$count" "$total"
