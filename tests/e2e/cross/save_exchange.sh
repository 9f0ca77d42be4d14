#!/usr/bin/env bash
# save_exchange.sh GAME_A GAME_B: two builds of the game (the native one and the arm64
# one under its emulator) take turns on one data folder. Each opens the save the other
# wrote (same key file, same boxes) and finds every stored value as the other left it;
# each keeps playing from there and the other reads the result.
set -euo pipefail
A="$1"
B="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
# No network time: the shipped settings' public pool is never asked from here.
mkdir -p "$WORK/config/timberline-rush"
echo '{"time_server": "off"}' > "$WORK/config/timberline-rush/settings.json"
export XDG_CONFIG_HOME="$WORK/config"

fail() { echo "FAIL: $*" >&2; exit 1; }
taps() { for ((i = 0; i < $1; i++)); do echo "tap 110 0"; done; }
session() {  # session GAME NAME TAPS [collect]: plays headless on the shared folder, then quits
  {
    echo "frames 2"
    taps "$3"
    [ "${4:-}" != collect ] || echo "press enemy_reward_panel/btn_Collect"
    echo "frames 30"
    echo "quit"
  } > "$WORK/$2.txt"
  "$1" --headless --scene GameScene --seed 7 --data-dir "$DATA" --script "$WORK/$2.txt" || fail "$2: the game failed"
}
dump() { "$1" prefs dump --data-dir "$DATA"; }
point() { "$1" prefs get Point --data-dir "$DATA"; }

# A starts the save: it makes the key and writes the first progress, plus floats
# stored to the last bit through the inspector.
session "$A" a_first 1200 collect  # past the first tree level
"$A" prefs set HitdelayTime float 0.149999857 --data-dir "$DATA"
"$A" prefs set iHitCount_Fire float 16777215 --data-dir "$DATA"
key="$(sha256sum "$DATA/save.key")"
dump "$A" > "$WORK/a.json"
dump "$B" > "$WORK/b_reads_a.json" || fail "B cannot open A's save"
cmp -s "$WORK/a.json" "$WORK/b_reads_a.json" || {
  diff "$WORK/a.json" "$WORK/b_reads_a.json" >&2 || true
  fail "B reads A's save differently"
}
[ "$(grep -c . "$WORK/a.json")" -gt 20 ] || fail "A's save holds almost nothing"

# B plays on from A's progress and saves; A reads what B wrote.
before="$(point "$B")"
session "$B" b_next 600
after="$(point "$B")"
[ "$after" != "$before" ] || fail "B's session earned nothing on A's save (Point $before)"
[ "$(sha256sum "$DATA/save.key")" = "$key" ] || fail "B replaced the save's key"
dump "$B" > "$WORK/b.json"
dump "$A" > "$WORK/a_reads_b.json" || fail "A cannot open B's save"
cmp -s "$WORK/b.json" "$WORK/a_reads_b.json" || {
  diff "$WORK/b.json" "$WORK/a_reads_b.json" >&2 || true
  fail "A reads B's save differently"
}
grep -q '"HitdelayTime"' "$WORK/b.json" || fail "the swing delay is missing after B's session"

# A plays on from B's progress: the points keep growing from B's value.
session "$A" a_again 300
[ "$(point "$A")" != "$after" ] || fail "A's session earned nothing on B's save"
echo "save exchange: both builds read and continue each other's save ($(point "$A"))"
