#!/usr/bin/env bash
# The Debian package as a player's machine gets it: extracted into a fresh root, every
# file in its place with its mode, nothing outside /usr, and the installed game started
# headless from that root for a few frames of play.
# Usage: installed_package.sh PACKAGE.deb [native|arm64]
set -euo pipefail
deb="$1"
arch="${2:-native}"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root/fs"
fs="$root/fs"
id=io.timberlinerush.TimberlineRush

# Where each file belongs, with its mode.
expect() {  # expect MODE PATH
  [ -e "$fs$2" ] || fail "$2 is not in the package"
  local got
  got="$(stat -c %a "$fs$2")"
  [ "$got" = "$1" ] || fail "$2 has mode $got, not $1"
}
expect 755 /usr/games/timberline-rush
expect 644 /usr/share/applications/$id.desktop
expect 644 /usr/share/metainfo/$id.metainfo.xml
for n in 16 32 48 64 128 256 512; do expect 644 /usr/share/icons/hicolor/${n}x${n}/apps/$id.png; done
expect 644 /usr/share/man/man6/timberline-rush.6.gz
expect 644 /usr/share/doc/timberline-rush/copyright
expect 644 /usr/share/doc/timberline-rush/changelog.gz
expect 644 /usr/share/timberline-rush/settings.json
expect 644 /usr/share/timberline-rush/localization.csv
expect 755 /usr/share/timberline-rush/texts

# Nothing outside /usr, nothing writable by others, no set-id bits, folders 0755 and
# every other file 0644 but the game.
outside="$(cd "$fs" && find . -mindepth 1 -maxdepth 1 ! -name usr)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
odd="$(cd "$fs" && find . \( -type d ! -perm 755 \) -o \( -type f ! -perm 644 ! -path ./usr/games/timberline-rush \) -o -perm /6000)"
[ -z "$odd" ] || fail "files with unexpected modes: $odd"
# The icons are real pictures of their size.
for n in 16 512; do  # a PNG's width and height are the big-endian words at bytes 16 and 20
  size="$(od -An -tu1 -j16 -N8 "$fs/usr/share/icons/hicolor/${n}x${n}/apps/$id.png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$size" = "${n}x${n}" ] || fail "the $n pixel icon is $size"
done
# The manual page names every option --help lists.
run=()
if [ "$arch" = arm64 ]; then run=(qemu-aarch64 -L /); fi
help="$("${run[@]}" "$fs/usr/games/timberline-rush" --help)"
man_text="$(zcat "$fs/usr/share/man/man6/timberline-rush.6.gz" | sed 's/\\-/-/g')"
for opt in $(grep -o -- '--[a-z-]*' <<<"$help" | sort -u); do
  grep -q -- "$opt" <<<"$man_text" || fail "the manual page does not name $opt"
done
"${run[@]}" "$fs/usr/games/timberline-rush" --version | grep -q "Copyright" || fail "--version names no copyright"

# The installed game plays: it finds its data beside itself (/usr/games ->
# /usr/share/timberline-rush, here under the fresh root) and writes its save. It asks
# no time server (settings and script both say so): nothing in the tests leaves the machine.
mkdir -p "$root/config/timberline-rush"
echo '{"time_server": "off"}' > "$root/config/timberline-rush/settings.json"
printf 'ntp off\nframes 30\ntap 110 0\ntap 110 0\nframes 10\nquit\n' > "$root/play.txt"
env -u TR_DATA_DIR XDG_CONFIG_HOME="$root/config" \
  timeout 120 "${run[@]}" "$fs/usr/games/timberline-rush" --headless --data-dir "$root/data" \
  --scene GameScene --script "$root/play.txt" || fail "the installed game did not play (status $?)"
[ -s "$root/data/save.db" ] || fail "the installed game wrote no save"
echo "installed package ($arch): ok"
