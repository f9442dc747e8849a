#!/usr/bin/env bash
# Builds the Debian package from a copy of the checkout and checks it the way
# the archive and a desktop meet it: lintian, the desktop entry and AppStream
# validators, and the files the package must hold.
#
#   scripts/check-package.sh [OUT_DIR]
#
# The copy is the working tree as it stands (committed or not, less what git
# ignores), built in a temporary folder, so the checkout gets no build folder
# and its parent no .deb. With OUT_DIR the built packages are kept there.
# Exits non-zero when the build or any check fails; every check runs and
# prints its tool's output either way.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
out_dir=${1:-}
[ $# -le 1 ] || { echo "usage: check-package.sh [OUT_DIR]" >&2; exit 2; }

for tool in dpkg-buildpackage dpkg-deb lintian desktop-file-validate appstreamcli git; do
  command -v "$tool" >/dev/null || { echo "check-package: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zno-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=()
fail() { failures+=("$1"); printf 'FAILED: %s\n' "$1"; }
step() { printf '\n==== %s\n' "$1"; }

version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}
src=$work/zno-trainer-$upstream

step "Copying the source tree into $src"
mkdir "$src"
# A file deleted but not yet committed is still listed by git: skip it. The
# build folder of a dpkg-buildpackage run in the checkout stays behind.
git -C "$top" ls-files -z --cached --others --exclude-standard |
  grep -z -v -E '^obj-[^/]+/' |
  (cd "$top" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) |
  tar -xf - -C "$src"

step "Building the package (dpkg-buildpackage -b -us -uc)"
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
echo "DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS; the log: $work/build.log (the end is shown)"
start=$(date +%s)
if (cd "$src" && dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1; then
  built=1
else
  built=0
fi
seconds=$(($(date +%s) - start))
tail -n 25 "$work/build.log" | cut -c1-240
if [ $built -eq 0 ]; then
  echo "check-package: the package did not build (after ${seconds} s)" >&2
  exit 1
fi
printf 'The package built in %d min %02d s.\n' $((seconds / 60)) $((seconds % 60))

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb=$work/zno-trainer_${version}_${arch}.deb
changes=$work/zno-trainer_${version}_${arch}.changes
[ -f "$deb" ] || { echo "check-package: $deb was not made" >&2; exit 1; }

step "lintian (errors fail; warnings and notes are listed)"
# Running as root is fine here: lintian only reads the package. What it is
# told to pass over, and why, is in debian/zno-trainer.lintian-overrides.
if ! lintian --fail-on error --display-info "$changes"; then
  fail "lintian reports errors"
fi
echo "lintian passes over (debian/zno-trainer.lintian-overrides):"
grep -v -e '^#' -e '^$' "$top/debian/zno-trainer.lintian-overrides" | sed 's/^/  /'

step "The package's files (dpkg-deb -c)"
dpkg-deb -c "$deb"
root=$work/root
dpkg-deb -x "$deb" "$root"

app_id=ua.zno_trainer.ZnoTrainer

step "desktop-file-validate"
desktop=$root/usr/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
  if desktop-file-validate "$desktop"; then echo "desktop entry: valid"; else fail "desktop-file-validate"; fi
else
  fail "no desktop entry $desktop"
fi

step "appstreamcli validate --no-net"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
  fail "no AppStream file $metainfo"
fi

step "Expected files"
expect=(
  usr/bin/zno-trainer
  usr/bin/zno-packbuilder
  usr/share/zno-trainer/otbor/vybor.txt
  usr/share/zno-trainer/otbor/vopr9.txt
  usr/share/zno-trainer/sourcer/film-XVid.avi
  usr/share/zno-trainer/sourcer/help.htm
  usr/share/zno-trainer/sourcer/zvit.doc
  usr/share/zno-trainer/sourcer/credits.txt
  usr/share/zno-trainer/tools/make-film.sh
  usr/share/zno-trainer/tools/make-zvit.sh
  usr/share/zno-trainer/tools/make-credits.sh
  usr/share/zno-trainer/tools/to-cp1251.sh
  usr/share/zno-trainer/tools/check-media.sh
  usr/share/doc/zno-trainer/copyright
  usr/share/doc/zno-trainer/examples/content-src/sections/s9.yaml
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/man/man1/zno-trainer.1.gz
  usr/share/man/man1/zno-packbuilder.1.gz
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  expect+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
# The office bridge is a plugin of its own once the source builds one.
if grep -q 'zno-office' "$top/src/office/CMakeLists.txt"; then
  expect+=("usr/lib/$multiarch/zno-trainer/zno-office.so")
fi
for f in "${expect[@]}"; do
  if [ -e "$root/$f" ]; then echo "present: /$f"; else fail "missing: /$f"; fi
done
for d in otbor sourcer pict; do
  [ -n "$(ls -A "$root/usr/share/zno-trainer/$d" 2>/dev/null)" ] || fail "empty or missing: /usr/share/zno-trainer/$d"
done
# Reports of an installed program go to the user's documents, never here.
[ ! -e "$root/usr/share/zno-trainer/report" ] || fail "the package ships report/"
for f in usr/bin/zno-trainer usr/bin/zno-packbuilder usr/share/zno-trainer/tools/make-film.sh; do
  [ ! -e "$root/$f" ] || [ -x "$root/$f" ] || fail "not executable: /$f"
done

step "Icons and the names that point at them"
for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || continue
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  if [ "$w" = "$size" ] && [ "$h" = "$size" ]; then
    echo "icon ${size}x${size}: ${w}x${h}"
  else
    fail "icon ${size}x${size} is ${w}x${h}"
  fi
done
if [ -f "$desktop" ]; then
  grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
  grep -qx "Exec=zno-trainer" "$desktop" || fail "the desktop entry does not start zno-trainer"
fi
if [ -f "$metainfo" ]; then
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream data does not launch $app_id.desktop"
fi

step "The installed pack builder builds the installed example sources"
builder_out=$work/pack
if "$root/usr/bin/zno-packbuilder" --strict "$root/usr/share/doc/zno-trainer/examples/content-src" "$builder_out"; then
  for d in otbor sourcer pict; do
    [ -d "$builder_out/$d" ] || fail "the pack builder wrote no $d/"
  done
else
  fail "zno-packbuilder on the example sources"
fi

step "The installed program along the whole road, from the unpacked package"
# Writes only under a fresh home; nothing under the unpacked tree.
"$top/tests/install/installed-road.sh" "$root/usr" || fail "the installed program's road"
"$top/tests/install/installed-road.sh" "$root/usr" --no-office || fail "the installed program without the office"

if [ -n "$out_dir" ]; then
  step "Keeping the packages in $out_dir"
  mkdir -p "$out_dir"
  cp -v "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out_dir"/
  cp -v "$work"/*.ddeb "$out_dir"/ 2>/dev/null || true
fi

step "Summary"
printf 'Package build: %d min %02d s\n' $((seconds / 60)) $((seconds % 60))
if [ ${#failures[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "All package checks passed."
