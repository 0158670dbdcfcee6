#!/usr/bin/env bash
# Fails when a test name would change from build to build or not say which case it runs: a parameter
# printed as bytes or as an address, "GetParam()" left in the name, or a case known only by its number.
# Such names break `ctest -R` filters and the history of a test.
#
#   tests/check_test_names.sh [BUILD_DIR]     BUILD_DIR defaults to build/dev; build it first.
set -euo pipefail

build_dir=${1:-"$(dirname "$0")/../build/dev"}

if ! listing=$(ctest --test-dir "$build_dir" -N 2>&1); then
    printf '%s\n' "$listing" >&2
    echo "check_test_names: ctest could not list the tests of $build_dir" >&2
    exit 1
fi
names=$(sed -n 's/^ *Test  *#[0-9][0-9]*: //p' <<<"$listing")
if [[ -z $names ]]; then
    echo "check_test_names: no tests listed in $build_dir" >&2
    exit 1
fi

# gtest case names are letters, digits and underscores, joined by "/" and "."; anything else (the
# spaces and dashes of "80-byte object <D4-C6 ...>", say) came from a printed value.
bad=$(awk '
    /byte object/         { print "bytes:         " $0; next }
    /0x[0-9A-Fa-f]+/      { print "address:       " $0; next }
    /GetParam\(\)/        { print "GetParam():    " $0; next }
    /\/[0-9]+(\.|$)/      { print "case number:   " $0; next }
    /[^A-Za-z0-9_.\/]/    { print "printed value: " $0; next }
' <<<"$names")

if [[ -n $bad ]]; then
    echo "check_test_names: these test names are not stable:" >&2
    printf '%s\n' "$bad" >&2
    exit 1
fi
echo "check_test_names: $(wc -l <<<"$names") test names, none with bytes, addresses or case numbers"
