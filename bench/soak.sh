#!/usr/bin/env bash
# The sanitizer soak (make soak; not part of make test): the game built with AddressSanitizer
# and UndefinedBehaviorSanitizer plays itself headless for 30 minutes of game time with each of
# six seeds, a fresh store each; any sanitizer report (or any status but 0) fails the soak.
#   bash bench/soak.sh BINARY [MINUTES] [SEEDS...]
# Runs up to $SOAK_JOBS (default 3) seeds at a time; the logs stay in $SOAK_DIR (a temp folder).
set -uo pipefail
bin=${1:?usage: soak.sh BINARY [MINUTES] [SEEDS...]}
minutes=${2:-30}
shift $(( $# >= 2 ? 2 : 1 ))
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4 5 6)
jobs=${SOAK_JOBS:-3}
dir=${SOAK_DIR:-$(mktemp -d /tmp/finfeast-soak.XXXXXX)}
mkdir -p "$dir"
seconds=$((minutes * 60))
echo "soak: ${#seeds[@]} seeds x ${minutes} min of game time, logs in $dir"

run_one() {
    local seed=$1 start end status
    start=$(date +%s)
    "$bin" --headless --autoplay --mute --seed "$seed" --seconds "$seconds" --report \
        --save "$dir/store-$seed.sqlite3" >"$dir/report-$seed.json" 2>"$dir/log-$seed.txt"
    status=$?
    end=$(date +%s)
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/log-$seed.txt"; then
        status=99
    fi
    echo "seed $seed: status $status, $((end - start)) s wall, $(tr -d '\n' <"$dir/report-$seed.json" | cut -c1-160)"
    return $status
}

failed=0
running=0
pids=()
for seed in "${seeds[@]}"; do
    run_one "$seed" &
    pids+=($!)
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ $running -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
if [ $failed -ne 0 ]; then
    echo "soak: FAILED (a sanitizer report or a bad status; see $dir)" >&2
    exit 1
fi
echo "soak: every seed clean"
