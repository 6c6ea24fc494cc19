#!/usr/bin/env bash
# make fuzz SECONDS=N: builds every fuzz target with libFuzzer (clang, ASan+UBSan) into DIR and
# runs each for N seconds over a copy of its corpus (fuzz/corpus/<target>, plus the shipped file
# it reads), so the tracked corpus is never written. New inputs and any crash stay in the temp
# folder it prints; a crash fails the run.
#   bash scripts/fuzz.sh DIR SECONDS
set -uo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
seconds=${2:-60}
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is missing (apt-get install clang libclang-rt-dev)" >&2
    exit 1
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DFINFEAST_LIBFUZZER=ON -DFINFEAST_COUNTING_ALLOCATOR=OFF >/dev/null || exit 1
targets=$(ls fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target $targets || exit 1

declare -A seeds=(
    [fuzz_designer_data]="assets/settings.json assets/audio.json assets/art.json"
    [fuzz_stored_values]="fuzz/corpus/stored_values.txt fuzz/corpus/record.json"
    [fuzz_world]=assets/world.json [fuzz_creatures]=assets/creatures.json
    [fuzz_kits]=assets/kits.json [fuzz_player]=assets/player.json
    [fuzz_screens]=assets/screens.json [fuzz_effects]=assets/effects.json
    [fuzz_translation_table]=assets/Localisation/Loc_Menu.tsv
    [fuzz_roster]=assets/roster.json [fuzz_character_screens]=assets/characters.json
    [fuzz_voices]=assets/voices.json [fuzz_ads]=assets/ads.json
    [fuzz_product_table]=assets/IAPCosts.csv [fuzz_egg_record]=fuzz/corpus/tank_save.txt
)
work=$(mktemp -d /tmp/finfeast-fuzz.XXXXXX)
echo "fuzz: ${seconds} s a target; corpora and findings in $work"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers/lsan.supp
status=0
for t in $targets; do
    corpus="$work/$t"
    mkdir -p "$corpus"
    [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$corpus/"
    for s in ${seeds[$t]:-}; do cp "$s" "$corpus/"; done
    # Whole designer files are large: let inputs grow to the largest of them.
    if ! "$dir/$t" -max_total_time="$seconds" -max_len=131072 -rss_limit_mb=4096 -timeout=30 \
        -artifact_prefix="$work/$t-" -print_final_stats=1 "$corpus" >"$work/$t.log" 2>&1; then
        echo "fuzz: $t FAILED (see $work/$t.log)" >&2
        status=1
    else
        echo "fuzz: $t: $(grep -E 'stat::number_of_executed_units' "$work/$t.log" | awk '{print $2}') runs, clean"
    fi
done
exit $status
