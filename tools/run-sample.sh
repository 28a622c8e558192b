#!/usr/bin/env bash
# Builds the program, writes a sample tax year with its own odbc.ini and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
mkdir -p sample
./build/orv-sampledb sample/Vellmor-2015.db "${BILLS:-500}"
./build/orv-sampledb sample/Vellmor-SC-130-2015.db "${BILLS:-500}"
cat > sample/odbc.ini <<INI
[Ostv-Vellmor-2015]
Driver=SQLite3
Database=$PWD/sample/Vellmor-2015.db

[Ostv-Vellmor-SC-130-2015]
Driver=SQLite3
Database=$PWD/sample/Vellmor-SC-130-2015.db
INI
export ODBCINI="$PWD/sample/odbc.ini"
exec ./build/"${EDITION:-orvantis}" "$@"
