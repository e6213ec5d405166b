#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and testing need and
# that this machine lacks. "run" adds what a real window needs.
set -euo pipefail

packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libcli11-dev qt6-base-dev libgl-dev fonts-dejavu-core)
packages+=(at-spi2-core python3-gi gir1.2-atspi-2.0 xvfb dbus x11-utils qt6-qpa-plugins libxkbcommon-x11-0 libxcb1-dev)  # the screen reader test (a real X window on the accessibility bus) and fixed dialogs' window hints
packages+=(locales)  # the source of the decimal-comma locale that the tests generate
packages+=(clang libclang-rt-14-dev)  # the fuzz targets (make fuzz): libFuzzer and the sanitizers
packages+=(desktop-file-utils)  # desktop-file-validate checks the desktop entry
packages+=(appstream)  # appstreamcli validate checks the metainfo
packages+=(python3 python3-icalendar libical-dev poppler-utils)  # readers that check the exports
packages+=(libfaketime)  # make test-clock: the suites with the clock moved
packages+=(time)  # /usr/bin/time -v: the memory checks of tools/
packages+=(openbox xdotool imagemagick)  # tests/xserver: a window manager, a person's keys and clicks, screenshots
packages+=(dpkg-dev lintian bash-completion xdg-utils libglib2.0-bin man-db shared-mime-info)  # make package (dpkg-shlibdeps) and tools/package_test.sh: lintian, the completion's loader, xdg-mime and gio, man
if [ "${1:-}" = run ]; then
  packages+=(qt6-qpa-plugins libxkbcommon-x11-0)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
