#!/usr/bin/env bash
# The desktop store's file of unconsumed purchases goes missing, then is damaged: every
# purchase still pays its goods once. A lost file never brings back an id the save
# already holds as delivered, and a damaged one is kept aside as it was.
source "$(dirname "$0")/lib.bash"

buy() {  # buy NAME SAM_AFTER: one Sam bundle of 500, accepted in the dialog
  run_script "$1" <<S
frames 12
press btn_Ad
frames 10
press shop_sam_3300/btn_buy
frames 3
press btn_Purchase_Accept
until text UiDiaPontLabelObj $2
frames 5
quit
S
}

buy first 503
rm "$DATA/purchases.json"
buy second 1,003
expect_pref iDiaPoint '{"int":1003}'
expect_pref total_purchase '{"int":6600}'

printf '%s' '{"unconsumed": {"desk-000009": "shop_sam_3' > "$DATA/purchases.json"
buy third 1,503 2>/dev/null
expect_pref iDiaPoint '{"int":1503}'
expect_pref total_purchase '{"int":9900}'
aside="$(ls "$DATA" | grep '^purchases\.json\.broken-' || true)"
[ -n "$aside" ] || fail "the damaged purchases file was not kept aside"
[ "$(cat "$DATA/$aside")" = '{"unconsumed": {"desk-000009": "shop_sam_3' ] || fail "the damaged copy was changed"
grep -q '"unconsumed": {}' "$DATA/purchases.json" || fail "a purchase was left unconsumed: $(cat "$DATA/purchases.json")"
ids="$(pref iap_delivered | tr -dc 'a-z0-9,-')"
[ "$(tr ',' '\n' <<<"$ids" | sort -u | wc -l)" = 3 ] || fail "three purchases, not three distinct ids: $ids"
echo "purchases file lost: ok"
