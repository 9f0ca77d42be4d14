# Shared by the end-to-end scripts (sourced, not run by itself).
set -euo pipefail
BIN="$1"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
DATA="$WORK/data"
# The shipped settings ask the public time pool: the runs here never reach outside the
# machine. No network time unless a script names a loopback server or `ntp clock`.
mkdir -p "$WORK/config/timberline-rush"
echo '{"time_server": "off"}' > "$WORK/config/timberline-rush/settings.json"
export XDG_CONFIG_HOME="$WORK/config"

fail() { echo "FAIL: $*" >&2; exit 1; }

# run_script NAME <<'EOF' ... EOF: runs the script text from stdin headless.
run_script() {
  local file="$WORK/$1.txt"
  cat > "$file"
  "$BIN" --headless --seed 7 --data-dir "$DATA" --scene "${START_SCENE:-GameScene}" --script "$file"
}

# pref KEY: the stored value of KEY as the inspector prints it ({"int":5}).
pref() { "$BIN" prefs get "$1" --data-dir "$DATA"; }

expect_pref() {
  local got
  got="$(pref "$1")" || fail "key $1 is absent"
  [ "$got" = "$2" ] || fail "key $1 is $got, expected $2"
}
