#!/usr/bin/env bash
# Installs a build into a temporary prefix that its user cannot write, as a package
# install would, and runs the installed programs as an ordinary user with a fresh
# HOME: the start-up tutorial must show, an amortization must write its reports into
# the user's data folder and make the plan, and nothing may be written under the
# prefix. Run as root, it runs the programs as the user nobody; run as an ordinary
# user, it makes the prefix read-only instead.
#   tools/install_test.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/owezap-install-test.XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home

cmake --install "$build" --prefix "$prefix" >/dev/null
# The dialog tests drive the installed layout from the prefix's bin/, where the
# program itself looks for its data.
install -m 0755 "$build/bin/owezap_ui_tests" "$prefix/bin/owezap_ui_tests"
cp "$(dirname "$0")/../tests/data/sample_debts.dbt" "$work/sample_debts.dbt"
mkdir -p "$home"
chmod 0755 "$work"
chmod 0644 "$work/sample_debts.dbt"

fail() { echo "install test: $*" >&2; exit 1; }
ls "$prefix"/bin/*.tut >/dev/null 2>&1 && fail "tutorial scripts were installed into bin/"
for file in share/owezap/k4.tut share/applications/org.owezap.Owezap.desktop share/metainfo/org.owezap.Owezap.metainfo.xml \
            share/mime/packages/owezap.xml share/icons/hicolor/scalable/apps/owezap.svg \
            share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/owezap.png \
            share/man/man1/owezap.1 share/man/man1/owezap-cli.1; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done

if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  chown -R root:root "$prefix"
  chmod -R go-w "$prefix"
  chown "$user" "$home"
  as_user() { setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups -- "$@"; }
else
  chmod -R a-w "$prefix"
  as_user() { "$@"; }
fi

touch "$work/stamp"
sleep 1
run() { as_user env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$@"; }

[ "$(run "$prefix/bin/owezap" --version)" = "$(run "$prefix/bin/owezap-cli" --version | sed 's/-cli//')" ] \
  || fail "owezap and owezap-cli differ in their versions"
run "$prefix/bin/owezap-cli" amortize "$work/sample_debts.dbt" --extra 100 --today 2026-12-20 >/dev/null \
  || fail "owezap-cli amortize failed"
for report in amort.dat plan.dat; do
  [ -s "$home/.local/share/owezap/$report" ] || fail "owezap-cli wrote no $report into the user's data folder"
done
rm -rf "$home/.local"

run "$prefix/bin/owezap_ui_tests" --gtest_filter='FirstRun.*' --gtest_brief=1 \
  || fail "the installed program's first run failed"

written=$(find "$prefix" -newer "$work/stamp")
[ -z "$written" ] || fail "written under the prefix: $written"
echo "install test: passed (installed into $prefix, run as $(run id -un))"
