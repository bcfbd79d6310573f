# Shared by the long trials of this folder, which ./check leaves out. BIN=build/sanitize/bin runs them under the
# sanitizers, once that is built.
set -euo pipefail
cd "$(dirname "$0")/../.."

[[ -v BIN ]] || scripts/build quimbrell-drive quimbrell-server >/dev/null
bin=${BIN:-build/release/bin}
work=$(mktemp -d)
# A game that was told to quit may still be writing into the folder as it goes: it is removed once it is done,
# and a trial's outcome never depends on that.
clean_up() {
  kill $(jobs -p) 2>/dev/null || true
  for _ in $(seq 50); do rm -rf "$work" 2>/dev/null && return; sleep 0.1; done
  rm -rf "$work" || true
}
trap clean_up EXIT
# A process that is killed leaves its scratch folders behind: they go where the trial removes them.
export TMPDIR=$work/scratch
mkdir "$TMPDIR"

fail() {
  echo "$1" >&2
  exit 1
}

# await PATTERN FILE: until a line of FILE holds the pattern, for at most a minute and a half.
await() {
  for _ in $(seq 900); do grep -q -- "$1" "$2" && return; sleep 0.1; done
  fail "Waited in vain for '$1': $(cd "$work" && ls log out said requests 2>/dev/null | xargs -r tail -n 8)"
}

stop_backend() {
  kill "$backend"
  wait "$backend" || true
}

# For a game driven through descriptor 3 that prints into $work/out: say hands it lines, and ask also waits
# for the one line that they print, and gives it.
say() { printf '%s\n' "$@" >&3; }
ask() {
  local before
  before=$(wc -l <"$work/out")
  say "$@"
  for _ in $(seq 1200); do (($(wc -l <"$work/out") > before)) && break; sleep 0.1; done
  (($(wc -l <"$work/out") > before)) || fail "The game is stuck: $(tail -n 4 "$work/log" "$work/out")"
  tail -n 1 "$work/out"
}

# repeat COUNT LINE...
repeat() {
  for _ in $(seq "$1"); do printf '%s\n' "${@:2}"; done
}

# The level that a start on that profile shows on the HUD.
level_of() {
  printf 'boot\ntext Hud/Level\n' | "$bin/quimbrell-drive" --profile "$1" - 2>"$work/log" ||
    fail "The game does not reach the HUD: $(tail -n 5 "$work/log")"
}

# The reward packs whose names match the pattern, as JSON: each name with what it gives by "Kind.subkind", as
# the drive's amounts count them.
reward_packs() {
  python3 - "$1" <<'EOF'
import json, re, sys, xml.etree.ElementTree as ET
packs = {}
for pack in ET.parse('content/catalogues/RewardPacks.xml').iter('Pack'):
    if re.fullmatch(sys.argv[1], pack.get('Name')):
        gives = packs.setdefault(pack.get('Name'), {})
        for reward in pack.iter('Rewards'):
            key = f"{reward.get('t')}.{reward.get('st')}"
            gives[key] = gives.get(key, 0) + int(reward.get('v'))
print(json.dumps(packs))
EOF
}

# lies_between PACKS BEFORE AFTER: the name of the one pack of PACKS that lies between the two lines of the
# drive's amounts, every item of it and nothing else, with what changed; fails naming what changed. A period's
# seconds left may have run down by two minutes of the game's time meanwhile.
lies_between() {
  python3 - "$@" <<'EOF'
import json, sys
packs, before, after = (json.loads(arg) for arg in sys.argv[1:4])
def fits(gives):
    for key in before:
        want, got = gives.get(key, 0), after[key] - before[key]
        running = key.startswith('Unlimited.') and (want or before[key])
        if not (want - 120 <= got <= want if running else got == want):
            return False
    return True
given = [name for name, gives in packs.items() if fits(gives)]
changes = ', '.join(f'{key} {after[key] - before[key]:+}' for key in before if after[key] != before[key])
if len(given) != 1:
    sys.exit(f'{changes or "nothing changed"}: {sys.argv[2]} and then {sys.argv[3]}')
print(f'{given[0]} ({changes or "nothing"})')
EOF
}
