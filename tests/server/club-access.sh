#!/usr/bin/env bash
# Asks a running quimbrell-server, with curl as three players, what the club routes allow: no role can be
# skipped, no member posts as another, and bodies that are malformed get a 4xx. Prints one line a check and
# fails at the end if any answer was not the one expected.
#
#   tests/server/club-access.sh            starts a server of its own on a free port
#   tests/server/club-access.sh URL        asks that one
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
if [[ $# -ge 1 ]]; then
  url=$1
else
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  build/release/bin/quimbrell-server --port "$port" --data "$work/data" >"$work/server.log" 2>&1 &
  url=http://127.0.0.1:$port
  for _ in $(seq 50); do curl -s "$url/apps/settings" >/dev/null && break; sleep 0.1; done
fi
app=$url/apps/quimbrell
failures=0

login() {  # login NAME: keeps that player's cookie jar, and prints their id
  curl -s -c "$work/$1" -d "{\"uvid\":\"club-access-$1-$$\"}" "$url/apps/login_or_register" | jq -r .data.user_id
}
ask() {  # ask PLAYER METHOD PATH [BODY]: prints "STATUS CODE"
  local body=${4:-}
  curl -s -o "$work/answer" -w '%{http_code}' -b "$work/$1" -X "$2" -H 'Content-Type: application/json' \
    ${body:+--data-binary "$body"} "$app$3" >"$work/status"
  echo "$(cat "$work/status") $(jq -r '.error.code // "-"' "$work/answer" 2>/dev/null || echo -)"
}
expect() {  # expect WHAT "STATUS CODE" PLAYER METHOD PATH [BODY]
  local what=$1 wanted=$2
  shift 2
  local got
  got=$(ask "$@")
  if [[ $got == "$wanted" || ($wanted == 4xx && $got == 4*) || ($wanted == 200 && $got == "200 -") ]]; then
    echo "ok    $what: $got"
  else
    echo "FAIL  $what: $got, not $wanted"
    failures=$((failures + 1))
  fi
}
line() {  # line KIND ABOUT TEXT: a chat message's body
  jq -cn --argjson typ "$1" --arg id "$2" --arg m "$3" \
    '{type: "ClanChatMessage", message: ({m: $m, typ: $typ, id: $id, name: "N", cd: ""} | tojson)}'
}

owner=$(login owner)
member=$(login member)
stranger=$(login stranger)
ask owner PUT "/users/$owner/data/Common" '{"l":60,"na":"Owner"}' >/dev/null
ask member PUT "/users/$member/data/Common" '{"l":60,"na":"Member"}' >/dev/null
ask stranger PUT "/users/$stranger/data/Common" '{"l":60,"na":"Stranger"}' >/dev/null

clan=$(curl -s -b "$work/owner" -H 'Content-Type: application/json' -X POST "$app/clans" \
  --data-binary '{"name":"Access","howToJoin":"by_request","emblem":"{\"0\":\"1\",\"1\":\"1\",\"2\":\"1\"}"}' |
  jq -r .data.id)
echo "club $clan, owner $owner, member $member, stranger $stranger"

expect "a member joins a club that admits by request" "403 must-send-request" member POST "/clans/$clan/members" "{\"userId\":\"$member\"}"
expect "a player applies for another" "403 forbidden" stranger POST "/clans/$clan/requests" "{\"userId\":\"$member\"}"
expect "a player applies" 200 member POST "/clans/$clan/requests" "{\"userId\":\"$member\"}"
expect "an outsider reads the requests" "403 not-member" stranger GET "/clans/$clan/requests"
expect "an outsider accepts" "403 not-member" stranger POST "/clans/$clan/members" "{\"userId\":\"$member\"}"
expect "the owner accepts" 200 owner POST "/clans/$clan/members" "{\"userId\":\"$member\"}"
expect "the owner accepts one who did not apply" "404 no-request-found" owner POST "/clans/$clan/members" "{\"userId\":\"$stranger\"}"
expect "a member reads the requests" "403 forbidden" member GET "/clans/$clan/requests"
expect "a member edits the club" "403 forbidden" member PUT "/clans/$clan" '{"name":"Mine","howToJoin":"open"}'
expect "a member promotes themselves" "403 forbidden" member PUT "/clans/$clan/members/$member/type" '{"value":3}'
expect "a member kicks the owner" "403 forbidden" member DELETE "/clans/$clan/members/$owner"
expect "a member sets the owner's phase" "403 forbidden" member PUT "/clans/$clan/members/$owner/phase" '{"value":2}'
expect "the owner makes a second owner" "400 malformed-request-body" owner PUT "/clans/$clan/members/$member/type" '{"value":1}'
expect "a member speaks as the owner" "403 forbidden" member POST "/clans/$clan/messages" "$(line 0 "$owner" hi)"
expect "a member announces a kick" "403 forbidden" member POST "/clans/$clan/messages" "$(line 3 "$owner" "")"
expect "a member says the owner left" "403 forbidden" member POST "/clans/$clan/messages" "$(line 2 "$owner" "")"
expect "a member lets in an outsider" "403 forbidden" member POST "/clans/$clan/messages" "$(line 1 "$stranger" "")"
expect "an outsider speaks" "403 not-member" stranger POST "/clans/$clan/messages" "$(line 0 "$stranger" hi)"
expect "an outsider reads the board" "403 not-member" stranger GET "/clans/$clan/messages?_cursor=0&_limit=10"
expect "a member speaks" 200 member POST "/clans/$clan/messages" "$(line 0 "$member" "hello, 你好 🍰")"
expect "a member swears" "400 bad-words" member POST "/clans/$clan/messages" "$(line 0 "$member" "shit")"
expect "an outsider mails the club" "403 not-member" stranger POST "/clans/$clan/users/messages" '{"type":"ClanSystemMessage","message":"{}"}'
expect "an outsider sends help" "403 not-member" stranger POST "/users/$owner/messages" '{"type":"ClanHelpNotificationMessage","message":"{}"}'
expect "an outsider makes a counter" "403 not-member" stranger POST "/clans/$clan/counters" '{"type":"Request","tasks":[{"goal":5}]}'
expect "a member reads another's counters" "403 forbidden" member GET "/clans/$clan/members/$owner/counters"
expect "a player reads another's club" "403 forbidden" member GET "/users/$owner/clans"

for body in '' 'null' '[]' '{' '{"message":7,"type":"ClanChatMessage"}' '{"message":"{}","type":"ClanChatMessage"}' \
  '{"message":"[1]","type":"ClanChatMessage"}' '{"message":"{\"typ\":9,\"id\":\"x\",\"name\":\"n\"}","type":"ClanChatMessage"}'; do
  expect "a line of '$body'" 4xx member POST "/clans/$clan/messages" "$body"
done
for body in '{}' '{"name":""}' '{"name":"A","howToJoin":"maybe"}' '{"name":7,"howToJoin":"open"}' \
  '{"name":"A","howToJoin":"open","emblem":"{\"0\":\"99\"}"}' '{"name":"A","howToJoin":"open","emblem":"<svg/>"}' \
  '{"name":"A","howToJoin":"open","requirements":{"level":"high"}}' '{"name":"A","howToJoin":"open","requirements":{"gold":5}}'; do
  expect "a club of '$body'" 4xx stranger POST "/clans" "$body"
done
counter=$(curl -s -b "$work/owner" -H 'Content-Type: application/json' -X POST "$app/clans/$clan/counters" \
  --data-binary '{"type":"Request","phase":"New","tasks":[{"goal":5,"conditions":{"maxAmountPerUser":5}}]}' |
  jq -r .data.id)
for body in '{}' '{"value":"1"}' '{"value":-3}' '{"value":1.5}' '{"value":99999999999}'; do
  expect "progress of '$body'" "400 malformed-request-body" member PUT "/clans/$clan/counters/$counter/tasks/0/progress" "$body"
done
expect "progress of another club's counter" "403 not-member" stranger PUT "/clans/$clan/counters/$counter/tasks/0/progress" '{"value":1}'
expect "a member removes the owner's request" "403 forbidden" member DELETE "/clans/$clan/counters/$counter"
expect "progress" 200 member PUT "/clans/$clan/counters/$counter/tasks/0/progress" '{"value":1}'

expect "a search with an unknown field" 4xx member GET "/clans?filter=%5B%7B%22name%22%3A%22owner%22%2C%22op%22%3A%22eq%22%2C%22value%22%3A%221%22%7D%5D"
expect "a search that is no list" 4xx member GET "/clans?filter=%7B%7D"
expect "a club that is no number" "404 invalid-clan-id" member GET "/clans/1%20OR%201=1"

echo "$failures failed"
[[ $failures -eq 0 ]]
