#!/usr/bin/env bash
# The system's main job on a built tree; grows with the system.
set -euo pipefail
build=$1
echo "The engine cannot speak yet; running the base library's self-checks."
exec "$build/base/base_tests" --gtest_brief=1
