#!/usr/bin/env bash
# The system's main job on a built tree; grows with the system.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$build/Podatki
speak=$build/tools/oratel-govori
if [ -x "$speak" ] && [ -f "$data/LRSLSL.TPZ" ] && [ -f "$data/Tonovec.tnv" ]; then
  # Slovenian speech: the sample text with the Tonovec diphone voice.
  echo "== oratel-govori speaks tools/vzorec.txt with the Tonovec voice into $build/sample.wav"
  "$speak" --podatki "$data" -q -o "$build/sample.wav" -f "$here/vzorec.txt"
  bytes=$(stat -c %s "$build/sample.wav")
  echo "$build/sample.wav: $(( (bytes - 44) / 2 )) samples at 16000 Hz ($(( (bytes - 44) / 32 )) ms)"
fi
collection=$data/LRSLSL.TPZ
analyse=$build/tools/oratel-razcleni
if [ -f "$collection" ] && [ -x "$analyse" ]; then
  # The language library's analysis of the sample text: sentences, segments
  # and every token with its lemmas and tags.
  echo "== the language library's analysis of tools/vzorec.txt"
  "$analyse" "$collection" "$here/vzorec.txt"
fi
library=$build/hmmvoice/libOratelSi.so
voice=$build/hmmvoice/testvoice/slt.htsvoice
sample=$build/tools/speak-sample
if [ -f "$library" ] && [ -f "$voice" ] && [ -x "$sample" ]; then
  # The HMM voice plug-in on its own, with the English test voice.
  echo "== the HMM voice plug-in speaks a sample sentence into $build/sample-hmm.wav"
  "$sample" "$library" "$voice" "$build/sample-hmm.wav"
fi
if [ ! -x "$speak" ]; then
  echo "No speaker in this build; running the base library's self-checks."
  exec "$build/base/base_tests" --gtest_brief=1
fi
