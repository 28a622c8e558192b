#!/usr/bin/env bash
# Builds the program, writes a sample tax year with its own odbc.ini and starts it.
# With ORV_QUIT_WHEN_SHOWN=1 the program ends as soon as its main window is up.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Only the two editions and the sample generator: no test programs.
# ORV_BUILD_DIR lets CI reuse the tree the test suite has just built; a tree
# configured already keeps its configuration (a test tree stays one).
build=${ORV_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_BUILD_TESTS=OFF
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target orvantis orvantis-school orv-sampledb
generator=$build/tools/sampledb/orv-sampledb
mkdir -p sample
# Each edition's year with a season of paid receipts, booked as that edition books them.
# Each start writes the samples afresh.
"$generator" --force sample/Vellmor-2015.db "${BILLS:-500}" --paid 0.9 --edition main
"$generator" --force sample/Vellmor-SC-130-2015.db "${BILLS:-500}" --paid 0.9 --edition school
cat > sample/odbc.ini <<INI
[Ostv-Vellmor-2015]
Driver=SQLite3
Database=$PWD/sample/Vellmor-2015.db

[Ostv-Vellmor-SC-130-2015]
Driver=SQLite3
Database=$PWD/sample/Vellmor-SC-130-2015.db
INI
export ODBCINI="$PWD/sample/odbc.ini"
exec "./$build/${EDITION:-orvantis}" "$@"
