#!/usr/bin/env bash
# Fails when a file includes a header it has no right to: a layer above its own, the SDL
# side from outside it, or a third-party library outside the one place that links it.
# Every library header sits in /usr/include, so the compiler alone would not notice; the
# link rules are in CMakeLists.txt, this is their include side. Lists every offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

bad=0
report() { # file:line:text, why
    echo "$1: $2"
    bad=1
}

# Our own headers: which top folders of src/ a place may not include.
# The first place that matches a file decides. bench/, fuzz/ and app/ may include anything.
# place (path regex)                forbidden include (regex on the quoted path)
layer_rules=(
    '^(src|tests)/engine/backends/sdl/  ^(game|content|app)/'
    '^(src|tests)/engine/backends/web/  ^(game|content|app)/'
    '^(src|tests)/engine/               ^(game|content|app|engine/backends)/'
    '^(src|tests)/game/                 ^(content|app|engine/backends)/'
    '^(src|tests)/content/              ^(app|engine/backends)/'
)
# Third-party headers: who may include them (each also links the library).
# header (regex on the <path>)  allowed places (path regex)
library_rules=(
    '^SDL                         ^(src/engine/backends/sdl/|tests/engine/backends/sdl/|tests/app/FrontendProcessTest\.cpp$|tests/app/StandInVideoTest\.cpp$)'
    '^fontconfig/                 ^src/engine/backends/sdl/FontLocator\.cpp$'
    '^box2d/                      ^((src|tests)/engine/physics/|bench/bench_physics\.cpp$)'
    '^sqlite3\.h$                 ^(src/engine/storage/PlayerPrefs\.cpp|tests/engine/storage/)'
    '^nlohmann/                   ^src/engine/storage/Json\.cpp$'
    '^CLI/                        ^src/app/'
)

while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        inc=${BASH_REMATCH[1]}
        for rule in "${layer_rules[@]}"; do
            read -r place forbidden <<<"$rule"
            if [[ $file =~ $place ]]; then
                [[ $inc =~ $forbidden ]] && report "$file:$line" "includes \"$inc\" from a layer above or beside it"
                break
            fi
        done
    elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        inc=${BASH_REMATCH[1]}
        for rule in "${library_rules[@]}"; do
            read -r header allowed <<<"$rule"
            if [[ $inc =~ $header ]] && ! [[ $file =~ $allowed ]]; then
                report "$file:$line" "includes <$inc>, which only files matching $allowed may use"
            fi
        done
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' src tests bench fuzz \
    --include='*.cpp' --include='*.h')

if [ "$bad" -ne 0 ]; then
    echo "check-layers: includes break the layers (see CMakeLists.txt and DESIGN.md)" >&2
    exit 1
fi
