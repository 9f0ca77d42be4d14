#!/usr/bin/env bash
# A new player opens the tower, enters stage 1 with a ticket, fells its three trees and
# comes back paid; in a second run loses stage 2 on time and watches the ticket come
# back; in a third, a quarter of an hour later, finds the ticket caught up and turns the
# pages. Screenshots of each screen go to $TR_SHOTS when it is set (in English,
# Russian and Japanese).
source "$(dirname "$0")/lib.bash"
SHOTS="${TR_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"

taps() { for ((i = 0; i < $1; i++)); do echo "tap 120 -100"; done; }
{
  echo "clock 2026-12-24T10:00:00"
  echo "frames 3"
  echo "press btn_ToI"
  echo "frames 20"
  echo "shot $SHOTS/1_lobby_en.png"
  echo "press Stage49/Btn_Enter_Ticket"
  echo "frames 60"
  echo "shot $SHOTS/2_start_en.png"
  taps 40
  echo "frames 5"
  echo "shot $SHOTS/3_cleared_en.png"
  echo "press goPnClear/Btn_Return"
  echo "frames 60"
  echo "shot $SHOTS/4_back_en.png"
  echo "quit"
} > "$WORK/first.txt"
"$BIN" --headless --seed 7 --lang en --data-dir "$DATA" --scene GameScene --script "$WORK/first.txt"
expect_pref New_ToI '{"int":1}'
expect_pref ClearStage_ToI '{"int":1}'
expect_pref TicketCount_ToI '{"int":99}'
expect_pref iDiaPoint '{"int":8}'   # 3 at the start + 5 for stage 1
expect_pref iAuto '{"int":1}'
[ "$(pref Delay_Ticket)" != '{"string":""}' ] || fail "no ticket period started after the ticket battle"

# Stage 2 is open now; the player starts it and lets the clock run out.
{
  echo "clock 2026-12-24T10:05:00"
  echo "frames 3"
  echo "press btn_ToI"
  echo "frames 30"
  echo "press Stage48/Btn_Enter_Ticket"
  echo "frames 60"
  echo "tap 120 -100"
  echo "wait 21"
  echo "shot $SHOTS/5_warning_ru.png"
  echo "wait 10"
  echo "shot $SHOTS/6_lost_ru.png"
  echo "press goPnEnd/Btn_Return"
  echo "frames 60"
  echo "wait 3"
  echo "shot $SHOTS/7_timer_ru.png"
  echo "dump ui $WORK/ui2.txt"
  echo "quit"
} > "$WORK/second.txt"
"$BIN" --headless --seed 7 --lang ru --data-dir "$DATA" --scene GameScene --script "$WORK/second.txt"
expect_pref ClearStage_ToI '{"int":1}'
expect_pref TicketCount_ToI '{"int":98}'
expect_pref iDiaPoint '{"int":8}'
grep -q '09:5[0-9]' "$WORK/ui2.txt" || fail "the ticket timer is not counting down"

# A quarter of an hour later one period has passed: the ticket is back, the next one
# is on its way, and the pages turn.
{
  echo "clock 2026-12-24T10:21:00"
  echo "frames 3"
  echo "press btn_ToI"
  echo "frames 20"
  echo "shot $SHOTS/8_caught_up_ja.png"
  echo "press Btn_Right_Page"
  echo "frames 5"
  echo "press Btn_Right_Page"
  echo "frames 40"
  echo "shot $SHOTS/9_page3_ja.png"
  echo "dump ui $WORK/ui3.txt"
  echo "quit"
} > "$WORK/third.txt"
"$BIN" --headless --seed 7 --lang ja --data-dir "$DATA" --scene GameScene --script "$WORK/third.txt"
expect_pref TicketCount_ToI '{"int":99}'
grep -q 'LV.\[ffff00\]150\[-\]' "$WORK/ui3.txt" || fail "page 3 does not show stage 150"
echo "tower run: ok"
