# The build folder a maintainer's script runs its programs from, sourced by
# scripts/screenshots.sh and bench/*-end-to-end.sh.
#
# build_folder PROGRAM [FOLDER]
#   prints FOLDER when one is given (made absolute), otherwise the folder of
#   the repository that holds PROGRAM (a path inside a build folder, such as
#   vorqel-drive): build-test (made by scripts/test.sh) or build (a folder of
#   one's own), the one whose PROGRAM is newer where both hold it. Where
#   neither does, or FOLDER lacks it, it says which command builds it and
#   fails.
build_folder() {
    local program=$1 given=${2:-} root folder found=""
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    if [ -n "$given" ]; then
        if [ ! -x "$given/$program" ]; then
            echo "$given/$program is missing: build it there first (bash scripts/test.sh builds every program into build-test)" >&2
            return 1
        fi
        (cd "$given" && pwd)
        return 0
    fi
    for folder in "$root/build-test" "$root/build"; do
        if [ -x "$folder/$program" ] && { [ -z "$found" ] || [ "$folder/$program" -nt "$found/$program" ]; }; then
            found=$folder
        fi
    done
    if [ -z "$found" ]; then
        echo "$program is built by bash scripts/test.sh (into build-test); neither build-test/ nor build/ holds it (name another build folder as the first argument)" >&2
        return 1
    fi
    echo "$found"
}
