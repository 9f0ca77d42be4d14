#!/usr/bin/env bash
# A new player buys stat levels and axes, wears an older axe, buys the three boosts
# with Sam, starts each, switches the fever's auto-use on and watches it end and start
# again; after a restart levels, prices, counts and the worn axe are as they were.
source "$(dirname "$0")/lib.bash"
run_script first <<'S'
prefs set Point string 100000
prefs set iDiaPoint int 100
frames 12
press btn_Item
press btn_CreticalUp
press btn_CreticalUp
press btn_MusCleUp
press btn_attack_speed_up
press btn_HelperTimeUp
press ItemPanel/btn_Exit
press btn_Store
press btn_ax_Upgrade
press ax_reward_panel/btn_Collect
press btn_ax_Upgrade
press ax_reward_panel/btn_Collect
press btn_wear2
back
frames 12
back
frames 12
press btn_Skill
press btn_buy_bbong
press btn_buy_bbong
press btn_buy_auto
press btn_buy_helper
press SkillPanel/btn_Exit
press btn_BBong
press BBong60
press btn_BBong
press btn_Auto
press Auto10
press btn_Helper
press Helper1
wait 65
quit
S
expect_pref critical_level '{"int":2}'
expect_pref critical_cost '{"int":4700}'
expect_pref asulevel '{"int":1}'
expect_pref iWeaponLevel '{"int":3}'
expect_pref Show_Weapon '{"int":2}'
expect_pref iDiaPoint '{"int":99}'      # 100 + 3 + 3 for the axes - 2 - 3 - 2 for the units
expect_pref iBBong '{"int":0}'          # two bought: one run, then auto-use ran the second
expect_pref BBong_count '{"int":2}'
expect_pref iAuto '{"int":0}'
expect_pref iHelper '{"int":0}'
before="$("$BIN" prefs dump --data-dir "$DATA" | jq -S 'del(.Point, .iHitCount, .VersionCode, .Savetime, .Play_Time_ms)')"

run_script second <<'S'
frames 3
quit
S
after="$("$BIN" prefs dump --data-dir "$DATA" | jq -S 'del(.Point, .iHitCount, .VersionCode, .Savetime, .Play_Time_ms)')"
[ "$before" = "$after" ] || fail "the save changed across a restart: $(diff <(echo "$before") <(echo "$after"))"
echo "growth and restart: ok"
