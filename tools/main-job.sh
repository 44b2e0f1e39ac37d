#!/usr/bin/env bash
# The system's main job on a built tree; grows with the system.
set -euo pipefail
build=$1
library=$build/hmmvoice/libOratelSi.so
voice=$build/hmmvoice/testvoice/slt.htsvoice
speak=$build/tools/speak-sample
if [ -f "$library" ] && [ -f "$voice" ] && [ -x "$speak" ]; then
  # Until the engine speaks, the HMM voice plug-in speaks a sample sentence
  # with the test voice.
  exec "$speak" "$library" "$voice" "$build/sample.wav"
fi
echo "No HMM test voice in this build; running the base library's self-checks."
exec "$build/base/base_tests" --gtest_brief=1
