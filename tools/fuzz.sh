#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer and runs each
# for a while from a small generated corpus.
#
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Targets: image sound pak text board saved_game high_score ini (all by
# default). The build goes to
# build-fuzz/ in the source tree; corpora and any crash files to
# build-fuzz/fuzz-work/<target>/. Exits non-zero when a target found a
# crash, leak or timeout.
set -euo pipefail

command -v clang++ > /dev/null || { echo "fuzz.sh needs clang (apt-get install clang)" >&2; exit 1; }

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(image sound pak text board saved_game high_score ini); fi

build="$root/build-fuzz"
mkdir -p "$build"
jobs="${FUZZ_BUILD_JOBS:-2}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORIELWYN_FUZZ=ON -DORIELWYN_GAME=OFF -DORIELWYN_TESTS=OFF > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
build_targets=(make_seeds)
for t in "${targets[@]}"; do build_targets+=("${t}_fuzzer"); done
cmake --build "$build" -j "$jobs" --target "${build_targets[@]}" > "$build/build.log" 2>&1 ||
  { tail -50 "$build/build.log"; exit 1; }

work="$build/fuzz-work"
seeds="$work/seeds"
rm -rf "$seeds"
"$build/fuzz/make_seeds" "$seeds"

failed=0
for t in "${targets[@]}"; do
  dir="$work/$t"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  echo "== $t: ${seconds}s"
  # Inputs up to 64 KiB; 2 GiB of memory; 10 s for one input.
  if "$build/fuzz/${t}_fuzzer" "$dir/corpus" "$seeds/$t" \
      -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$dir/artifacts/" -print_final_stats=1 > "$dir/log.txt" 2>&1; then
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$dir/log.txt" | tr '\n' ' '
    grep -oE "cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9a-zA-Z]+" "$dir/log.txt" | tail -1
  else
    failed=1
    echo "!! $t found a problem; see $dir/log.txt and $dir/artifacts/"
    grep -E "ERROR|SUMMARY|Test unit written" "$dir/log.txt" | head -5
  fi
done
exit $failed
