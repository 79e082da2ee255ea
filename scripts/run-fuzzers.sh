#!/usr/bin/env bash
# Runs every libFuzzer target built in build-fuzz/ for SECONDS each (default 20),
# seeded from tests/fuzz/seeds/<name>/ (JSON parsers also get tests/fuzz/json.dict),
# and prints one line per target. A crash,
# a sanitizer report, a leak or a hang fails the run: the target's line says so,
# followed by the crash file, the report's summary and the full log's path.
#   scripts/run-fuzzers.sh [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
# Any sanitizer report ends the target at once (the build also stops UBSan
# from recovering), so libFuzzer writes the input that caused it.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

shopt -s nullglob
targets=(build-fuzz/tests/fuzz/fuzz_*)
if [ "${#targets[@]}" -eq 0 ]; then
  echo "fuzz: no targets in build-fuzz/tests/fuzz (build the 'fuzzers' target of preset fuzz)" >&2
  exit 1
fi

failed=0
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  name="${name#fuzz_}"
  seeds="tests/fuzz/seeds/$name"
  corpus="build-fuzz/corpus/$name"
  crashes="build-fuzz/crashes/$name/"
  log="build-fuzz/logs/$name.log"
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    printf 'fuzz %-22s FAILED: no seeds in %s\n' "$name" "$seeds"
    failed=1
    continue
  fi
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  # Targets that parse JSON get its tokens, edge numbers among them.
  dict=()
  compgen -G "$seeds/*.json" >/dev/null && dict=(-dict=tests/fuzz/json.dict)
  # New inputs go to the first folder; the committed seeds stay as they are.
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="$crashes" "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  [ -n "$runs" ] || runs="$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)"
  if [ "$status" -eq 0 ] && ! grep -qE 'runtime error:|ERROR: [A-Za-z]*Sanitizer|ERROR: libFuzzer' "$log"; then
    printf 'fuzz %-22s %10s runs  ok\n' "$name" "${runs:-?}"
    continue
  fi
  failed=1
  printf 'fuzz %-22s %10s runs  FAILED (exit %d)\n' "$name" "${runs:-?}" "$status"
  crash="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)"
  echo "  crash file: ${crash:-(none written)}"
  grep -m 3 -E 'runtime error:|^SUMMARY:|ERROR: libFuzzer' "$log" | sed 's/^/  /'
  echo "  full log:   $log"
done
exit "$failed"
