#!/usr/bin/env bash
# Whatever stands in the place of a file the game reads or writes (a pipe, a link to
# a file elsewhere, a folder, a device, an empty or a huge file), each start ends
# within seconds: the save's own files are refused with a message naming them (or
# repaired, as their rules say), every other file is ignored or set aside and the
# game plays on, and nothing outside the data folder is touched.
source "$(dirname "$0")/lib.bash"

OUT="$WORK/outside"
mkdir -p "$OUT/dir"
echo "not the game's" > "$OUT/target"
outside_state() { find "$OUT" -printf '%p %y %s %T@ %m\n' | sort; }
before="$(outside_state)"
printf 'frames 3\nquit\n' > "$WORK/short.txt"

# A played game to start from: a save with its spare copy, the old store moved.
START_SCENE=GameScene run_script first <<'S' >/dev/null 2>&1
tap 110 0
frames 3
S
seed="$WORK/seed"
cp -a "$DATA" "$seed"
fresh_data() { rm -rf "$DATA"; cp -a "$seed" "$DATA"; }

plant() {  # plant KIND PATH
  local kind="$1" path="$2"
  rm -rf "$path"
  mkdir -p "$(dirname "$path")"
  case "$kind" in
    pipe) mkfifo "$path" ;;
    link) ln -s "$OUT/target" "$path" ;;
    folder-link) ln -s "$OUT/dir" "$path" ;;
    folder) mkdir "$path" ;;
    device) mknod "$path" c 1 3 2>/dev/null || return 1 ;;
    empty) : > "$path" ;;
    huge) truncate -s 64M "$path" ;;
  esac
}

# place  "save" when the start may refuse it (status 1, naming it), "plays" when the
# game must play on whatever is there.
places=(
  "save.key save" "save.db save" "save.db-wal save" "save.db-shm save" "save.lock save" "legacy.db plays"
  "purchases.json plays" "saved_games/services.json plays" "saved_games/save_data.slot plays"
  "inbox/message.json plays" "analytics.jsonl plays" "game.log plays" "window.json plays"
  "save.db.good-999 plays"
)
checked=0
for entry in "${places[@]}"; do
  read -r place rule <<<"$entry"
  for kind in pipe link folder device empty huge; do
    fresh_data
    plant "$kind" "$DATA/$place" || { echo "note: cannot make a $kind here; skipped" >&2; continue; }
    set +e
    out="$(timeout 60 "$BIN" --headless --data-dir "$DATA" --script "$WORK/short.txt" 2>&1)"
    rc=$?
    set -e
    [ "$rc" -ne 124 ] || fail "a $kind as $place: the start hung"
    if [ "$rc" -ne 0 ]; then
      [ "$rule" = save ] || fail "a $kind as $place: exit status $rc, the game should play on: $out"
      [ "$rc" -eq 1 ] || fail "a $kind as $place: exit status $rc: $out"
      echo "$out" | grep -q "$place" || fail "a $kind as $place: the message does not name it: $out"
    fi
    [ "$(outside_state)" = "$before" ] || fail "a $kind as $place: something outside the data folder changed"
    checked=$((checked + 1))
  done
done

# The folders the game keeps files in, as links to a folder elsewhere.
for place in inbox inbox/done saved_games; do
  fresh_data
  mkdir -p "$DATA/inbox"
  echo '{"from": "push-sender-0001", "data": {"sam": "1"}}' > "$DATA/inbox/gift.json"
  plant folder-link "$DATA/$place"
  timeout 60 "$BIN" --headless --data-dir "$DATA" --script "$WORK/short.txt" >/dev/null 2>&1 ||
    fail "a link as the folder $place: the game did not play on"
  [ "$(outside_state)" = "$before" ] || fail "a link as the folder $place: something outside the data folder changed"
done

# The data folder itself given as a link: followed, and made owner-only.
rm -rf "$DATA"
cp -a "$seed" "$WORK/real-data"
chmod 755 "$WORK/real-data"
ln -s "$WORK/real-data" "$DATA"
timeout 60 "$BIN" --headless --data-dir "$DATA" --script "$WORK/short.txt" >/dev/null 2>&1 ||
  fail "a data folder given as a link was not used"
[ "$(stat -c %a "$WORK/real-data")" = 700 ] || fail "the data folder is $(stat -c %a "$WORK/real-data"), not 700"
grep -q "is a link to" "$WORK/real-data/game.log" || fail "the log does not say the data folder is a link"

# An empty folder name is refused, never read as the default folder.
set +e
HOME="$WORK/home" XDG_DATA_HOME="" "$BIN" --headless --data-dir "" --script "$WORK/short.txt" >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--data-dir \"\" ended with status $rc, not 2"
[ ! -e "$WORK/home" ] || fail "--data-dir \"\" made the default folder"

[ "$checked" -gt 0 ] || fail "no case was checked"
echo "ok ($checked cases)"
