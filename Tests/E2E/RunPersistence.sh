#!/usr/bin/env bash
# Whole-program runs that share one saved folder across processes.
#   RunPersistence.sh first-start BINARY     a fresh saved folder on the museum: the default space is installed
#                                            and both markers are written, the run ends by its quit switch
#   RunPersistence.sh restart BINARY MAP     the seed run, then the load check in a second process: 0 and 0
#   RunPersistence.sh glb-restart BINARY GLB the GLB run's seed form in the museum, then the GLB persistence run
#                                            in a second process: both print their PASS line
# Each process runs headless under a hard timeout; the script fails with the reason on standard error.
set -uo pipefail

timeout_seconds=120
mode="${1:-}"
binary="${2:-}"
saved_dir="$(mktemp -d)"
trap 'rm -rf "$saved_dir"' EXIT
# A home of the runs' own: nothing of the user's (settings, Desktop, data folders) is read or written.
export HOME="$saved_dir/home" XDG_DATA_HOME="$saved_dir/home/.local/share" XDG_CONFIG_HOME="$saved_dir/home/.config"
mkdir -p "$HOME"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run EXPECTED_STATUS ARGS...: one process of the program in the shared saved folder.
run() {
  local expected="$1"
  shift
  local status
  output="$(timeout --kill-after=10 "$timeout_seconds" "$binary" "$@" -nullrhi -FixedFPS=60 "-SavedDir=$saved_dir" 2>&1)"
  status=$?
  printf '%s\n' "$output"
  [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "no exit within ${timeout_seconds} s: $*"
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected: $*"
  if grep -Eq '\] (Error|Fatal):' <<<"$output"; then fail "the run logged an error: $*"; fi
}

# expect_output REGEX: a line of the last run's output matches.
expect_output() {
  grep -Eq "$1" <<<"$output" || fail "no output line matches: $1"
}

# expect_file PATH TEXT: the file exists in the saved folder and holds TEXT exactly.
expect_file() {
  [ -s "$saved_dir/$1" ] || fail "no file $1 in the saved folder"
  [ "$(cat "$saved_dir/$1")" == "$(printf "$2")" ] || fail "$1 holds: $(cat "$saved_dir/$1")"
}

case "$mode" in
  first-start)
    run 0 ModernArtMuseum -CorvaneFirstRunExperienceTestQuit
    [ -s "$saved_dir/SaveGames/CorvaneSpace_ModernArtMuseum_v2.sav" ] || fail "the default space was not installed"
    expect_file DefaultSpace/ModernArtMuseum_ArtworkPreserved_20260809_r2.installed \
      'Revision=ModernArtMuseum_ArtworkPreserved_20260809_r2\nSlot=CorvaneSpace_ModernArtMuseum_v2'
    expect_file ClientExperience/Ardevin_StartAndMusic_20260812_r1.installed \
      'Revision=Ardevin_StartAndMusic_20260812_r1\nPlayerStart=PlayerStart_0\nMusic=Default'
    ;;
  restart)
    map="${3:?restart needs a map}"
    run 0 "$map" -CorvanePersistenceSeed -CorvanePersistenceSeedQuit
    [ -s "$saved_dir/SaveGames/CorvaneSpace_AutomationRestart_v2.sav" ] || fail "the seed wrote no slot"
    run 0 "$map" -CorvanePersistenceLoadVerify -CorvanePersistenceLoadVerifyQuit
    ;;
  glb-restart)
    model="${3:?glb-restart needs a model file}"
    run 0 ModernArtMuseum "-CorvaneGlbVerifyFile=$model" -CorvaneGlbPersistenceSeed -CorvaneGlbVerifyQuit
    expect_output 'TRIMBAL_GLB_VERIFY PASS Import=true .* Saved=true'
    [ -s "$saved_dir/SaveGames/CorvaneSpace_GlbAutomationRestart_v2.sav" ] || fail "the GLB seed wrote no slot"
    run 0 ModernArtMuseum -CorvaneGlbPersistenceLoadVerify -CorvaneGlbPersistenceLoadVerifyQuit
    expect_output 'TRIMBAL_GLB_PERSISTENCE_LOAD PASS Record=true Model=true InventoryEntry=true FailedModels=0'
    ;;
  *)
    echo "usage: RunPersistence.sh first-start BINARY | restart BINARY MAP | glb-restart BINARY GLB" >&2
    exit 2
    ;;
esac
echo "PASS"
