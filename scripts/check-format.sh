#!/usr/bin/env bash
# Lists every C++ file under src/ tests/ bench/ fuzz/ that clang-format (Debian's
# clang-format package, see install-deps.sh) would change under the repository's
# .clang-format, and fails when there is one. It never rewrites a file; to fix one, run
# `clang-format -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is missing (bash scripts/install-deps.sh installs it)" >&2
    exit 1
fi

# One clang-format per file, a few at a time; each prints the name of a file it would change.
mapfile -t unformatted < <(
    find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
        xargs -0 -n 1 -P 4 sh -c \
            'clang-format --style=file "$1" | cmp -s - "$1" || printf "%s\n" "$1"' sh |
        sort
)

if [ ${#unformatted[@]} -ne 0 ]; then
    printf '%s\n' "${unformatted[@]}"
    echo "check-format: ${#unformatted[@]} files do not match .clang-format ($(clang-format --version))" >&2
    exit 1
fi
