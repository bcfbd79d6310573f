# Sourced by the walks and the trials that run the game in a real window.

# start_x_server SIZE FOLDER [COMMAND...]: starts an X server with a screen of SIZE (WIDTHxHEIGHT), through COMMAND if
# given (as taskset -c CORES, to keep it on a trial's cores), on a display that no other server uses, and once it is
# ready sets `display` to that display and `xvfb` to the server's process. The server chooses the display itself: one
# chosen at random was once that of another trial's server, whose game and ours then drew into the same screen, and
# ours lost its display when the other trial ended. FOLDER keeps the note of the display chosen.
start_x_server() {
  local said=$2/x-display
  "${@:3}" Xvfb -displayfd 3 -screen 0 "${1}x24" 3>"$said" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s $said ]] && break
    sleep 0.1
  done
  [[ -s $said ]] || return 1
  display=:$(<"$said")
}
