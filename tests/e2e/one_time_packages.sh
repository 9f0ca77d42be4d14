#!/usr/bin/env bash
# A one-time package is sold once in every build: Set Pack II bought in a build without
# an event is covered at the next start, and a build with a running event (event_mode 3)
# lists only the event package, which its own row's button buys.
source "$(dirname "$0")/lib.bash"

run_script buy <<'S' 2>/dev/null
frames 12
press btn_Ad
frames 5
press btn_store_package
frames 5
press shop_set_package2/btn_buy
frames 3
press btn_Purchase_Accept
until shown Sold_shop_set_package2
frames 5
quit
S
expect_pref total_purchase '{"int":44000}'
expect_pref buy_once_IAP_full_package2 '{"int":1}'

again() {  # again NAME: open the package page and press the bought package's button
  run_script "$1" <<'S' 2>&1
frames 12
press btn_Ad
frames 5
press btn_store_package
frames 5
press shop_set_package2/btn_buy
frames 3
press btn_Purchase_Accept
frames 5
quit
S
}
out="$(again covered)" && fail "Set Pack II could be pressed again after it was bought"
grep -q 'is covered by' <<<"$out" || fail "Set Pack II is not covered: $out"

# The event build: only the event package's row, and its button buys it.
mkdir -p "$WORK/config/timberline-rush"
printf '%s' '{"event_mode": 3, "time_server": "off"}' > "$WORK/config/timberline-rush/settings.json"
export XDG_CONFIG_HOME="$WORK/config"
out="$(again event)" && fail "Set Pack II could be bought again in the event build"
grep -q 'no visible node named "shop_set_package2/btn_buy"' <<<"$out" || fail "the event build lists Set Pack II: $out"
run_script event_buy <<'S' 2>/dev/null
frames 12
press btn_Ad
frames 5
press btn_store_package
frames 5
press shop_spc_4/btn_buy
frames 3
press btn_Purchase_Accept
until shown Get_Ax_Panel
frames 5
quit
S
expect_pref total_purchase '{"int":55000}'
expect_pref moon_event_buy '{"int":1}'
echo "one-time packages: ok"
