#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS seconds.
#   fuzz/run.sh SECONDS
# The build goes to $FUZZ_BUILD_DIR (default build-fuzz in the repository);
# crashes are kept there under artifacts/. Exits 1 when a target fails.
set -euo pipefail

secs=${1:-}
if ! [[ "$secs" =~ ^[0-9]+$ ]] || [ "$secs" -lt 1 ]; then
  echo "usage: fuzz/run.sh SECONDS" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

python3 "$root/tools/cp932_literals_test.py"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
cmake --build "$build" -j "$(nproc)"

# The targets run side by side, each for the whole time; their output is
# kept and shown when they are done.
mkdir -p "$build/artifacts" "$build/logs"
names=()
pids=()
for target in "$build"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  args=(-max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$build/artifacts/$name-")
  [ -f "$here/$name.dict" ] && args+=(-dict="$here/$name.dict")
  seeds=()
  [ -d "$here/corpus/$name" ] && seeds=("$here/corpus/$name")
  "$target" "${args[@]}" "$corpus" "${seeds[@]}" >"$build/logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
echo "== ${#names[@]} targets, ${secs}s each: ${names[*]}"

passed=0
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    passed=$((passed + 1))
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || true)
    echo "== $name: ${runs:-?} runs"
  else
    failed=$((failed + 1))
    tail -n 60 "$build/logs/$name.log" >&2
    echo "== $name FAILED; inputs in $build/artifacts/" >&2
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
