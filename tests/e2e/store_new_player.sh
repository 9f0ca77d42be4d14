#!/usr/bin/env bash
# A new player buys a Sam bundle (accepting the purchase dialog), watches the free-Sam
# video to its end, scratches a card to the end and collects, then buys "no ads": the
# banner of the pause panel is there before and gone after; a restart keeps it all
# and the store holds no unconsumed purchase.
source "$(dirname "$0")/lib.bash"
SHOTS="${TR_E2E_SHOTS:-$WORK}"
run_script first <<S
frames 12
press btn_Ad
frames 10
press shop_sam_3300/btn_buy
frames 3
shot $SHOTS/1-confirm.png
press btn_Purchase_Accept
until text UiDiaPontLabelObj 503
frames 10
press btn_ad
frames 10
shot $SHOTS/2-video.png
wait 6
frames 3
press AdPanel/btn_Exit
press btn_Home
frames 12
shot $SHOTS/3-banner.png
dump ui $WORK/ui-before.txt
press HomePanel/btn_Exit
press btn_Scratch_Board
frames 10
press Card0/Btn_Scratch
wait 1
drag -370 130 90 130 8
drag -370 90 90 90 8
drag -370 50 90 50 8
drag -370 10 90 10 8
drag -370 -30 90 -30 8
drag -370 -70 90 -70 8
drag -370 -110 90 -110 8
frames 3
shot $SHOTS/4-scratch.png
drag 180 130 400 130 6
drag 180 90 400 90 6
drag 180 50 400 50 6
drag 180 10 400 10 6
drag 180 -30 400 -30 6
drag 180 -70 400 -70 6
drag 180 -110 400 -110 6
frames 5
shot $SHOTS/5-bonus.png
press goPnRewardBonus/btn_Collect
frames 3
press goPnScratch/btnExit
frames 3
press goPnScratchBoard/btn_Exit
frames 3
press btn_Ad
frames 5
press shop_no_ads/btn_buy
frames 3
press btn_Purchase_Accept
until shown goAlready_NoAds
frames 5
shot $SHOTS/6-no-ads.png
press AdPanel/btn_Exit
press btn_Home
frames 12
shot $SHOTS/7-no-banner.png
dump ui $WORK/ui-after.txt
quit
S
# 3 at start + 500 (bundle) + 5 (video) - 10 (card) + bonus 1..4
sam="$(pref iDiaPoint)"
case "$sam" in
  '{"int":499}'|'{"int":500}'|'{"int":501}'|'{"int":502}') ;;
  *) fail "Sam after the session is $sam" ;;
esac
expect_pref total_purchase '{"int":3300}'
expect_pref Buy_Ticket_Count '{"int":2}'
expect_pref no_ads '{"int":1}'
pref Ad_Shop >/dev/null || fail "the free-Sam cooldown was not stored"
grep -q '"unconsumed": {}' "$DATA/purchases.json" || fail "a purchase was left unconsumed: $(cat "$DATA/purchases.json")"
delivered="$(pref iap_delivered)"
ids="$(tr -dc "a-z0-9,-" <<<"$delivered")"
[ "$(tr "," "\n" <<<"$ids" | sort -u | wc -l)" = 2 ] || fail "delivered ids: $delivered"
# The pause panel carries the banner: shown before "no ads", not after (nor after a restart).
banner() { grep -B5 '"name": "BannerAd"' "$1" | grep -o '"active": [a-z]*'; }
[ "$(banner "$WORK/ui-before.txt")" = '"active": true' ] || fail "no banner with the pause panel before no-ads"
[ "$(banner "$WORK/ui-after.txt")" = '"active": false' ] || fail "a banner after no-ads"
run_script second <<S
frames 12
press btn_Home
frames 12
dump ui $WORK/ui-restart.txt
quit
S
[ "$(banner "$WORK/ui-restart.txt")" = '"active": false' ] || fail "a banner after a restart with no-ads"
expect_pref total_purchase '{"int":3300}'
echo ok
