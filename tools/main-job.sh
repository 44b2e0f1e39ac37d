#!/usr/bin/env bash
# The system's main job on a built tree; grows with the system.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
collection=$build/Podatki/LRSLSL.TPZ
analyse=$build/tools/oratel-razcleni
if [ -f "$collection" ] && [ -x "$analyse" ]; then
  # The language library's analysis of a sample text: sentences, segments
  # and every token with its lemmas and tags.
  echo "== the language library's analysis of tools/vzorec.txt"
  "$analyse" "$collection" "$here/vzorec.txt"
fi
library=$build/hmmvoice/libOratelSi.so
voice=$build/hmmvoice/testvoice/slt.htsvoice
speak=$build/tools/speak-sample
if [ -f "$library" ] && [ -f "$voice" ] && [ -x "$speak" ]; then
  # Until the engine speaks, the HMM voice plug-in speaks a sample sentence
  # with the test voice.
  echo "== the HMM voice plug-in speaks a sample sentence"
  exec "$speak" "$library" "$voice" "$build/sample.wav"
fi
echo "No HMM test voice in this build; running the base library's self-checks."
exec "$build/base/base_tests" --gtest_brief=1
