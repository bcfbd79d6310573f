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

# repeat COUNT LINE...
repeat() {
  for _ in $(seq "$1"); do printf '%s\n' "${@:2}"; done
}

# The level that a start on that profile shows on the HUD.
level_of() {
  printf 'boot\ntext Hud/Level\n' | "$bin/quimbrell-drive" --profile "$1" - 2>"$work/log" ||
    fail "The game does not reach the HUD: $(tail -n 5 "$work/log")"
}
