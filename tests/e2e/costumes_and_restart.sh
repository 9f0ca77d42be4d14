#!/usr/bin/env bash
# A Japanese player starts with the samurai costume, buys and wears the ninja with
# 500 Sam and, after a restart, still wears it with the Sam spent once.
source "$(dirname "$0")/lib.bash"
run_script first <<'S'
prefs set Lan_Code int 3
prefs set iDiaPoint int 503
frames 5
press btn_Custom
press btn_purchase_custom5
press btn_purchase_custom6
press CustomPanel/btn_Exit
frames 3
quit
S
expect_pref custom_purchase2 '{"int":1}'   # the free costume of Japanese
expect_pref custom_purchase5 '{"int":1}'
expect_pref custom_wearing '{"int":5}'
expect_pref iDiaPoint '{"int":3}'

run_script second <<'S'
frames 3
press btn_Custom
press btn_wear_custom2
quit
S
expect_pref custom_wearing '{"int":2}'
expect_pref iDiaPoint '{"int":3}'
echo "costumes and restart: ok"
