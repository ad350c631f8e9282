#!/usr/bin/env bash
# Runs the creation run through RunVastrel.sh and judges its result file, which must hold exactly one line
# matching PATTERN (an extended regular expression over the whole line).
#   CreationRunResult.sh RUN_VASTREL PATTERN BINARY ARGS...
set -uo pipefail
run_vastrel="$1"
pattern="$2"
shift 2
result_dir="$(mktemp -d)"
trap 'rm -rf "$result_dir"' EXIT
result_file="$result_dir/CreationResult.txt"
"$run_vastrel" --exit 0 --timeout 120 --output "TRIMBAL_CREATION_VERIFY (PASS|FAIL)" -- "$@" "-CorvaneCreationVerifyResult=$result_file" || exit 1
if ! grep -Eqx -- "$pattern" "$result_file" 2>/dev/null; then
  echo "FAIL: the result file does not hold a line matching $pattern" >&2
  cat "$result_file" >&2 2>/dev/null
  exit 1
fi
echo "PASS: result file"
