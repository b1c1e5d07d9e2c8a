#!/usr/bin/env bash
# scripts/build-folder.sh finds the build folder the maintainer's scripts run
# from, in a copy of the repository's scripts folder with made-up build
# folders: the folder named, else build-test or build, the newer where both
# hold the program; where none does, it names the command that builds it.
# usage: build_folder_test.sh REPOSITORY   (exit status 0 when all holds)
set -uo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
mkdir -p "$work/scripts" && cp "$repo/scripts/build-folder.sh" "$work/scripts/"

program() { # FOLDER AGE: an executable vorqel-drive made AGE minutes ago
    mkdir -p "$work/$1" && : > "$work/$1/vorqel-drive" && chmod +x "$work/$1/vorqel-drive"
    touch -d "-$2 minutes" "$work/$1/vorqel-drive"
}
# check NAME ARGUMENT EXPECTED: EXPECTED is the folder printed, or
# "fails:TEXT" for a failure whose message holds TEXT.
check() {
    local name=$1 given=$2 expected=$3 out err status
    out=$(cd "$work" && bash -c 'source scripts/build-folder.sh && build_folder vorqel-drive "$1"' _ "$given" \
        2>"$work/err")
    status=$?
    err=$(cat "$work/err")
    if [[ $expected == fails:* ]]; then
        if [ $status = 0 ] || [[ $err != *"${expected#fails:}"* ]]; then
            echo "$name: expected a failure naming \"${expected#fails:}\", got status $status, \"$out\", \"$err\""
            faults=$((faults + 1))
        fi
    elif [ $status != 0 ] || [ "$out" != "$work/$expected" ]; then
        echo "$name: expected $work/$expected, got status $status, \"$out\", \"$err\""
        faults=$((faults + 1))
    fi
}

check "no build folder" "" "fails:bash scripts/test.sh"
mkdir -p "$work/build"   # a folder of run.sh's: the program, no vorqel-drive
check "only the program built" "" "fails:bash scripts/test.sh"
program build-test 10
check "after scripts/test.sh" "" build-test
program build 20
check "an older build/" "" build-test
program build 5
check "a newer build/" "" build
check "a folder named" build-test build-test
check "a folder named, relative to the caller" ./build build
mkdir -p "$work/build-asan"
check "a folder named without the program" build-asan "fails:build-asan/vorqel-drive is missing"
rm -rf "$work/build-test"
check "build/ alone" "" build

echo "build-folder.sh: $faults faults"
[ $faults = 0 ]
