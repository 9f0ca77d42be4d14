#!/usr/bin/env bash
# From the chopping screen to the title screen and back: the home panel's title-screen
# button plays the back-to-lobby interstitial, the makers' cross-promotion scene comes
# on the way, then the lobby; Play brings the same progress back.
source "$(dirname "$0")/lib.bash"

taps() { for ((i = 0; i < $1; i++)); do echo "tap 110 0"; done; }
{
  echo "frames 2"
  taps 300
  echo "frames 5"
  echo "press btn_Home"
  echo "press btn_Back_Lobby"
  echo "frames 3"
  echo "dump prefs $WORK/left.json"
  echo "dump ui $WORK/inhouse.json"
  echo "frames 120"
  echo "press btn_Back_Lobby"
  echo "frames 5"
  echo "dump ui $WORK/lobby.json"
  echo "press btn_Start"
  echo "frames 90"
  echo "dump ui $WORK/game.json"
  echo "dump prefs $WORK/back.json"
  echo "quit"
} > "$WORK/trip.txt"
"$BIN" --headless --seed 7 --data-dir "$DATA" --scene GameScene --script "$WORK/trip.txt"

grep -q '"path": "Scene/Inhouse_Scene"' "$WORK/inhouse.json" || fail "the cross-promotion scene did not come after the home panel"
grep -q '"path": "Scene/LobbyManager"' "$WORK/lobby.json" || fail "the lobby did not follow the cross-promotion scene"
grep -q '"path": "Scene/UImanager"' "$WORK/game.json" || fail "Play did not bring the chopping screen back"
left="$(jq -c '.Point' "$WORK/left.json")"
back="$(jq -c '.Point' "$WORK/back.json")"
[ "$left" != '{"string":"0"}' ] || fail "no wood was chopped before leaving"
[ "$left" = "$back" ] || fail "the wood changed on the way: $left, then $back"
echo "lobby round trip: ok"
