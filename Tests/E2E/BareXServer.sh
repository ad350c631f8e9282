# Sourced by whole-program tests that need a real X server without a window manager.
#   start_bare_x_server WIDTHxHEIGHT    sets DISPLAY; the server is stopped by stop_bare_x_server
# Exits 77 (skipped) where no Xvfb is installed.
start_bare_x_server() {
  command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
  # The server picks a free display itself, so tests running side by side never share one.
  local number_file; number_file=$(mktemp)
  Xvfb -displayfd 9 -screen 0 "${1}x24" 9>"$number_file" >/dev/null 2>&1 & bare_x_server=$!
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] || { rm -f "$number_file"; echo "FAIL: Xvfb gave no display"; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
  rm -f "$number_file"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "FAIL: Xvfb did not start on $DISPLAY"; exit 1
}

stop_bare_x_server() { [ -n "${bare_x_server:-}" ] && kill "$bare_x_server" 2>/dev/null; wait 2>/dev/null; true; }
