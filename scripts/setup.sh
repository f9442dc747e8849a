#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the
# program needs. Quick when everything is already there.
set -euo pipefail

packages=(
  # build
  cmake g++ ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimediawidgets6
  libqt6opengl6-dev libgl-dev libyaml-cpp-dev
  qt6-charts-dev # the progress chart of the results window
  libreoffice-dev libreoffice-dev-common
  # run: film, fonts, report
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # the windows' fonts: real bold faces with hinted Cyrillic
  fonts-dejavu-core fonts-liberation
  libreoffice-writer libreoffice-l10n-uk
  # run: the results store, the student's SQLite file and a school's PostgreSQL
  libqt6sql6-sqlite libqt6sql6-psql
  qt6-translations-l10n
  xdg-utils
  # content pack: film, narration, pictures
  ffmpeg espeak-ng imagemagick
  # tests and looking at the program
  xvfb xauth xdotool x11-apps x11-utils x11-xkb-utils openbox binutils python3
  # the results store's tests start a PostgreSQL server of their own
  postgresql
  # reading the windows back: the legibility test runs Ukrainian OCR on them
  tesseract-ocr-ukr
  # layout and lint: scripts/check-format.sh, scripts/format.sh, scripts/tidy.sh
  clang-format clang-tidy
  # the Debian package: building it and checking it (scripts/check-package.sh);
  # rsvg-convert also renders the icon's fixed sizes in any build
  debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
