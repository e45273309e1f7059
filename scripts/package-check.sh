#!/usr/bin/env bash
# Builds the Debian package from build/ (after scripts/build.sh), installs it
# with apt, checks what it installed (desktop entry, metainfo, icons), runs
# both programs from their installed place, and removes the package again.
# Needs root or sudo, like scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

if dpkg-query -W -f='${Status}' tallyfold 2>/dev/null | grep -q "install ok installed"; then
  echo "package-check: tallyfold is already installed here; remove it first (apt-get remove tallyfold)." >&2
  exit 1
fi

work="$(mktemp -d)"
# apt reads a local package as its own unprivileged user.
chmod 755 "$work"
installed=0
first_pid=""
cleanup() {
  if [ -n "$first_pid" ]; then kill "$first_pid" 2>/dev/null || true; fi
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y tallyfold >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "package-check: $*" >&2
  exit 1
}

echo "== cpack -G DEB"
(cd build && cpack -G DEB -B "$work/out" >/dev/null)
debs=("$work"/out/tallyfold_*.deb)
[ -f "${debs[0]}" ] || fail "no package was built"
cp "${debs[0]}" "$work/"
deb="$work/$(basename "${debs[0]}")"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package's dependencies were not computed"

echo "== apt-get install $(basename "$deb")"
(cd "$work" && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "./$(basename "$deb")" >/dev/null)
installed=1

for f in /usr/bin/tallyfold /usr/bin/tallyfold-cli \
         /usr/share/applications/com.tallyfold.Tallyfold.desktop \
         /usr/share/metainfo/com.tallyfold.Tallyfold.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/com.tallyfold.Tallyfold.svg \
         /usr/share/icons/hicolor/48x48/apps/com.tallyfold.Tallyfold.png \
         /usr/share/icons/hicolor/256x256/apps/com.tallyfold.Tallyfold.png; do
  [ -f "$f" ] || fail "$f is not installed"
done
desktop-file-validate /usr/share/applications/com.tallyfold.Tallyfold.desktop
appstreamcli validate --no-net /usr/share/metainfo/com.tallyfold.Tallyfold.metainfo.xml >/dev/null

echo "== installed programs"
cd "$work"
version="$(tallyfold-cli --version)"
[ "$version" = "tallyfold-cli $(dpkg-deb -f "$deb" Version)" ] || fail "tallyfold-cli --version said: $version"
# Needs no display.
app_version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM tallyfold --version)"
[ "$app_version" = "tallyfold $(dpkg-deb -f "$deb" Version)" ] || fail "tallyfold --version said: $app_version"

tallyfold-cli extract --template "$root/samples/statement_zones.json" "$root/samples/statement.pdf" > installed.csv
"$root/build/cli/tallyfold-cli" extract --template "$root/samples/statement_zones.json" \
  "$root/samples/statement.pdf" > built.csv
[ "$(wc -l < installed.csv)" -gt 1 ] || fail "the installed extractor gave no rows"
cmp -s installed.csv built.csv || fail "the installed extractor and the built one disagree"

# Text recognition is a module loaded on first use; the installed programs
# must find the installed one.
dpkg -L tallyfold | grep -q '/tallyfold/libtallyfold-tesseract\.so$' || fail "the text recognition module is not installed"
tallyfold-cli extract --ocr always --pages 1 --template "$root/samples/statement_zones.json" \
  "$root/samples/statement.pdf" > recognised.csv 2> recognised.log \
  || fail "the installed extractor could not read a page image: $(cat recognised.log)"
[ "$(wc -l < recognised.csv)" -gt 1 ] || fail "the installed extractor read no rows from a page image"

# The window starts (on the offscreen platform), and a second start hands
# its file to it and exits.
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"
export TALLYFOLD_INSTANCE_SOCKET="tallyfold-package-check-$$"
export QT_LOGGING_RULES="tallyfold.launch.*.debug=true"
tallyfold > first.log 2>&1 &
first_pid=$!
for _ in $(seq 1 200); do
  grep -q "listening on" first.log && break
  kill -0 "$first_pid" 2>/dev/null || fail "the installed window did not start: $(cat first.log)"
  sleep 0.1
done
grep -q "listening on" first.log || fail "the installed window is not listening: $(cat first.log)"
timeout 30 tallyfold "$root/samples/statement.pdf" > second.log 2>&1 || fail "the second start failed: $(cat second.log)"
for _ in $(seq 1 200); do
  grep -q "documents: statement" first.log && break
  sleep 0.1
done
grep -q "documents: statement" first.log || fail "the window did not add the handed-over file: $(cat first.log)"
kill "$first_pid"
wait "$first_pid" 2>/dev/null || true
first_pid=""

echo "== apt-get remove tallyfold"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y tallyfold >/dev/null
installed=0
[ ! -e /usr/bin/tallyfold ] && [ ! -e /usr/share/applications/com.tallyfold.Tallyfold.desktop ] \
  || fail "files are left after removal"
echo "package-check: passed"
