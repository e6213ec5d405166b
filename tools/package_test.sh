#!/usr/bin/env bash
# Checks the Debian package of a build (make package) as a person installs and removes
# it: lintian finds no error or warning, and every override of packaging/lintian-overrides
# is still needed; apt-get installs it with the libraries it depends on; an ordinary user
# with a fresh home runs both programs, opens a debt list by the desktop entry's Exec
# line on a private X server, and finds the package's MIME types, their default
# application, the manual pages and the bash completion; the installed desktop entry and
# metainfo pass their checkers. apt-get remove --purge then leaves no file of the
# package, nor of the triggers it ran, and the user's files as they were. However the
# test ends, the package is purged again: the machine is left as it was found.
# Runs apt-get through sudo when not root. Run as root, the programs run as the user
# nobody; else as the user who runs it, with a fresh home.
#   tools/package_test.sh [BUILD_DIR]
# PACKAGE_TEST_DISPLAY=N starts the X server as :N instead of at a free display.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
source_tree=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "package test: $*" >&2; exit 1; }

version=$("$build/bin/owezap-cli" --version) || fail "no $build/bin/owezap-cli: make package first"
version=${version#owezap-cli }
deb="$build/owezap_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: make package first"
status=$(dpkg-query -W -f='${db:Status-Status}' owezap 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] \
  || fail "the package owezap is on this machine already ($status); this test installs and purges it, so remove it first"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o=Dpkg::Use-Pty=0 "$@" >"$work/apt.log" 2>&1 \
          || { cat "$work/apt.log" >&2; fail "apt-get $* failed"; }; }

work=$(mktemp -d "${TMPDIR:-/tmp}/owezap-package-test.XXXXXX")
home=$work/home
installed=no
program=""
server=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  # Also a half-done install: owezap was not there before this test.
  if [ "$installed" = yes ] && dpkg-query -W owezap >/dev/null 2>&1 \
     && [ "$(dpkg-query -W -f='${db:Status-Status}' owezap)" != not-installed ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq owezap >/dev/null 2>&1 \
      || echo "package test: could not purge owezap again" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# A test stopped by a signal purges too.
trap 'exit 1' INT TERM HUP

# lintian: the overrides of the package's own /usr/share/lintian/overrides/owezap apply.
# Its TMPDIR is the test's, since lintian leaves files there.
TMPDIR=$work lintian --fail-on error,warning --display-info --show-overrides "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian finds an error or a warning"; }
grep -v 'running with root privileges' "$work/lintian.log" || true
if grep -E 'unused-override|mismatched-override' "$work/lintian.log"; then
  fail "an override of packaging/lintian-overrides is no longer needed"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6 libstdc++6; do
  [[ ", $depends" == *", $library "* || ", $depends," == *", $library,"* ]] \
    || fail "Depends has no $library (dpkg-shlibdeps): $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

installed=yes
apt_get install --no-install-recommends "$deb"
dpkg -L owezap >"$work/files"
for file in /usr/bin/owezap /usr/bin/owezap-cli /usr/share/owezap/k4.tut \
            /usr/share/applications/org.owezap.Owezap.desktop /usr/share/metainfo/org.owezap.Owezap.metainfo.xml \
            /usr/share/mime/packages/owezap.xml /usr/share/icons/hicolor/scalable/apps/owezap.svg \
            /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/owezap.png \
            /usr/share/man/man1/owezap.1.gz /usr/share/man/man1/owezap-cli.1.gz \
            /usr/share/bash-completion/completions/owezap-cli /usr/share/doc/owezap/copyright \
            /usr/share/doc/owezap/changelog.gz /usr/share/lintian/overrides/owezap; do
  if ! grep -qxF "$file" "$work/files" || [ ! -f "$file" ]; then fail "the package did not install $file"; fi
done
for page in /usr/share/man/man1/owezap.1.gz /usr/share/man/man1/owezap-cli.1.gz; do
  gzip -t "$page" || fail "$page is not gzipped"
done
# What the triggers of shared-mime-info and desktop-file-utils made of the package's files.
generated=(/usr/share/mime/application/x-owezap-debt-list.xml /usr/share/mime/application/x-owezap-plan.xml)
for file in "${generated[@]}"; do
  [ -f "$file" ] || fail "update-mime-database made no $file"
done
grep -q '^application/x-owezap-debt-list=.*org\.owezap\.Owezap\.desktop' /usr/share/applications/mimeinfo.cache \
  || fail "update-desktop-database did not list the desktop entry in mimeinfo.cache"

mkdir -p "$home"
cp "$source_tree/tests/data/sample_debts.dbt" "$work/sample_debts.dbt"
chmod 0755 "$work"
chmod 0644 "$work/sample_debts.dbt"
if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  chown "$user" "$home"
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
else
  user=$(id -un)
  as_user=()
fi
# A session's environment and nothing of this one's: XDG_DATA_HOME and XDG_DATA_DIRS
# are left to their defaults.
run() { "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$@"; }

[ "$(run owezap --version)" = "owezap $version" ] || fail "owezap --version does not say owezap $version"
[ "$(run owezap-cli --version)" = "owezap-cli $version" ] || fail "owezap-cli --version does not say owezap-cli $version"
run owezap-cli amortize "$work/sample_debts.dbt" --today 2026-12-20 >"$work/amortize.out" \
  || fail "owezap-cli amortize of the sample failed"
data=$home/.local/share/owezap
if [ ! -s "$data/amort.dat" ] || [ ! -f "$data/plan.dat" ]; then
  fail "owezap-cli amortize wrote no amort.dat and plan.dat into $data"
fi
# The installed program is the build's.
mkdir "$work/build-reports"
"$build/bin/owezap-cli" amortize "$work/sample_debts.dbt" --today 2026-12-20 --dir "$work/build-reports" \
  | cmp -s - "$work/amortize.out" || fail "the installed owezap-cli prints what the build's does not"
for report in amort.dat plan.dat; do
  cmp -s "$data/$report" "$work/build-reports/$report" || fail "the installed owezap-cli wrote another $report"
done

[ "$(run man -w owezap-cli)" = /usr/share/man/man1/owezap-cli.1.gz ] || fail "man does not find owezap-cli(1)"
[ "$(run man -w owezap)" = /usr/share/man/man1/owezap.1.gz ] || fail "man does not find owezap(1)"
run bash -c 'source /usr/share/bash-completion/bash_completion && __load_completion owezap-cli && complete -p owezap-cli' \
  | grep -q -- '-F _owezap_cli owezap-cli$' || fail "bash-completion does not load the completion of owezap-cli"

run desktop-file-validate /usr/share/applications/org.owezap.Owezap.desktop \
  || fail "desktop-file-validate refuses the installed desktop entry"
run appstreamcli validate --no-net /usr/share/metainfo/org.owezap.Owezap.metainfo.xml >"$work/appstream.log" \
  || { cat "$work/appstream.log"; fail "appstreamcli refuses the installed metainfo"; }
for type in application/x-owezap-debt-list application/x-owezap-plan; do
  [ "$(run xdg-mime query default "$type")" = org.owezap.Owezap.desktop ] \
    || fail "xdg-mime gives no org.owezap.Owezap.desktop for $type"
done
run gio info -a standard::content-type "$work/sample_debts.dbt" \
  | grep -q 'standard::content-type: application/x-owezap-debt-list$' \
  || fail "the sample's MIME type is not application/x-owezap-debt-list"

# The desktop entry's Exec line, as a desktop starts it for one file.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.owezap.Owezap.desktop)
[[ $exec_line != *[\"\'\\]* ]] || fail "the Exec line quotes, which this test does not read: $exec_line"
command=()
for word in $exec_line; do
  case $word in
    %[fFuU]) command+=("$work/sample_debts.dbt") ;;
    %?) ;;
    *) command+=("$word") ;;
  esac
done
if [ -n "${PACKAGE_TEST_DISPLAY:-}" ]; then
  Xvfb ":$PACKAGE_TEST_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server=$!
  echo "$PACKAGE_TEST_DISPLAY" >"$work/display"
else
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server=$!
  exec 3>&-
fi
for _ in $(seq 100); do
  [ -s "$work/display" ] && xdpyinfo -display ":$(head -n1 "$work/display")" >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log"; fail "the X server did not start"; }
  sleep 0.1
done
display=":$(head -n1 "$work/display")"
runtime=$work/runtime
mkdir -m 0700 "$runtime"
[ "$(id -u)" -eq 0 ] && chown "$user" "$runtime"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" \
  "${command[@]}" >"$work/owezap.log" 2>&1 &
program=$!
# The screen with the program's window is kept in the build for a look, where it can be.
picture=$build/package-test-window.png
[ -w "$build" ] || picture=$work/window.png
screen() { DISPLAY=$display import -window root "$picture"; }

# The newest shown window of the program whose whole title is the one given.
window() {
  local pattern found
  pattern="^$(sed 's/[].[*^$\\]/\\&/g' <<<"$1")\$"
  for _ in $(seq 150); do
    found=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program" --name "$pattern" 2>/dev/null | tail -n1)
    [ -n "$found" ] && { echo "$found"; return; }
    kill -0 "$program" 2>/dev/null || { cat "$work/owezap.log" >&2; fail "owezap ended before its window \"$1\" showed"; }
    sleep 0.2
  done
  screen 2>/dev/null || true
  fail "no window \"$1\" of owezap (the screen, when the build is writable: $build/package-test-window.png)"
}
press() {
  DISPLAY=$display xdotool windowfocus --sync "$1" key --clearmodifiers "$2"
}
# The first run greets the new user before the debt list's window.
tutorial=$(window Tutorial)
press "$tutorial" Return
main=$(window "Owezap - sample_debts.dbt")
screen
press "$main" ctrl+q
about=$(window "About Owezap")
press "$about" Return
for _ in $(seq 50); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$program" 2>/dev/null && fail "owezap did not end after File > Exit"
wait "$program" || fail "owezap ended with status $?: $(cat "$work/owezap.log")"
program=""
kill "$server"
wait "$server" 2>/dev/null || true
server=""

# The user's files, to be found the same after the package is gone.
(cd "$work" && find home sample_debts.dbt -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/user-files"

apt_get remove --purge owezap
installed=no
status=$(dpkg-query -W -f='${db:Status-Status}' owezap 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "owezap is still known to dpkg as $status after the purge"
left=()
while read -r path; do
  if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then
    left+=("$path")
  elif [ -d "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1 && [ -z "$(ls -A "$path")" ]; then
    left+=("$path/ (empty, of no other package)")
  fi
done <"$work/files"
for file in "${generated[@]}"; do
  [ -e "$file" ] && left+=("$file")
done
grep -q 'org\.owezap\.Owezap\.desktop' /usr/share/applications/mimeinfo.cache 2>/dev/null \
  && left+=("the desktop entry in /usr/share/applications/mimeinfo.cache")
[ ${#left[@]} -eq 0 ] || fail "left behind by apt-get remove --purge: ${left[*]}"
(cd "$work" && sha256sum --quiet -c user-files) || fail "the user's files changed when the package was removed"

kept="window in $picture"
[[ $picture == "$work"/* ]] && kept="no picture kept: $build is not writable"
echo "package test: passed ($deb installed, used by $user and purged; $kept)"
