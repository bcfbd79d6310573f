# Sourced by the walks. A walk ends, passed or failed, with its game first and only then what the game stands on:
# a game whose display or backend went first would end from wherever it was rather than as a player's does.

# Whether the process runs, and is not only waiting to be reaped.
is_running() { [[ -e /proc/$1 ]] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }

# Ends a game that still runs with the signal that closing its window sends and waits for it; one that has not
# closed within 30 s is killed. A status other than a clean close is told.
end_game() {  # PID
  local pid=$1 tries=0 status=0
  [[ -n $pid ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  while is_running "$pid" && ((++tries < 150)); do sleep 0.2; done
  is_running "$pid" && { echo "The game did not close within 30 s of the signal, and was killed." >&2; kill -KILL "$pid" 2>/dev/null; }
  wait "$pid" 2>/dev/null || status=$?
  ((status == 0 || status == 127)) || echo "The game ended with status $status." >&2
  return 0
}

# Ends the other processes and waits for them.
end_others() {  # PID...
  (($#)) || return 0
  kill "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
}

# The stacks of a game's threads while it still runs, into FILE: where a game that stopped answering stands.
save_stacks() {  # PID FILE
  [[ -n $1 ]] && is_running "$1" && command -v gdb >/dev/null || return 0
  timeout 60 gdb -p "$1" -batch -ex 'thread apply all bt' >"$2" 2>&1 || true
}
