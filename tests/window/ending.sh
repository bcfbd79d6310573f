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

# What a game that still runs does, on standard output: how busy each of its threads was over two seconds, and
# where each stands, twice, ten seconds apart. A game that stopped answering is told from one that is only slow.
save_stacks() {  # PID
  [[ -n $1 ]] && is_running "$1" || return 0
  local round
  for round in 1 2; do
    ((round == 1)) || sleep 10
    top -H -b -n 2 -d 2 -p "$1" 2>&1 | awk '/^top -/ { ++n } n == 2' | head -n 20
    if command -v gdb >/dev/null; then timeout 60 gdb -p "$1" -batch -ex 'thread apply all bt' 2>&1 || true; fi
  done
}
