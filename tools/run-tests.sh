#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# The test programs are asked for: a tree configured without them (by an
# earlier start command) gets them back.
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_BUILD_TESTS=ON
# JOBS sets how many files compile (and tests run) at once; every core by default.
cmake --build build-tests -j"${JOBS:-$(nproc)}"
cd build-tests
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-$(nproc)}"
