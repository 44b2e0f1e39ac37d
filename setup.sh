#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project, builds it, and runs it.
#   ./setup.sh run    install, build, run the system's main job
#   ./setup.sh test   install, check the sources' format, build normally and with ASan+UBSan
#                     and run every test in both, then the thread tests in a ThreadSanitizer build,
#                     then every libFuzzer target once over its corpus and reproducers
#                     (fuzz/run.sh fuzzes longer)
#   ./setup.sh build  install and build only
#   ./setup.sh format install and bring every source to the project's format (.clang-format)
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(
  build-essential cmake ninja-build pkg-config python3 clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev
  zlib1g-dev libssl-dev openssl libunwind-dev libicu-dev
  libasound2-dev  # sound output through ALSA
  sgml-data  # ISO 8879 entity sets: tools/entitygen.py
  # Translation catalogs: the language guesser's tables (tools/trigram-tables.py) and its data tests
  at-spi2-common evince-common evolution-data-server-common libgdk-pixbuf2.0-common gedit-common
  libglib2.0-data gnome-control-center-data gnome-desktop3-data libgstreamer1.0-0 libgtk2.0-common
  libgtk-3-common libgtk-4-common nautilus-data shared-mime-info totem-common
  # Catalogs the lexicon's builder never reads: the coverage of hunspell-sl's words (tools/slovar/catalogs.py --text)
  apt bash coreutils findutils grep gsettings-desktop-schemas libapt-pkg6.0 libc-l10n sed tar
  gettext hunspell hunspell-sl hunspell-en-us hunspell-de-de hunspell-fr hunspell-es hunspell-it hunspell-hr
  festvox-us-slt-hts htsengine festvox-czech-ph
  apertium-hbs-slv lttoolbox-dev hunspell-sl hunspell-tools mythes-sl
  # The pair's analyser, constraint grammar and tagger over the catalogs: the order of the lexicon's readings
  apertium lttoolbox cg3
  locales-all
  espeak-ng  # the peer of the speech benchmarks (bench/sinteza_bench.cpp, bench/govor_bench.cpp)
  # The window layer on Qt Widgets (platform/ui/), its pinned fonts and the private X server of the screenshots
  qtbase5-dev xvfb xauth fonts-dejavu-core fonts-liberation2
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)

# The standard HTS voice the plug-in's test voice is made from (festvox-us-slt-hts).
slt_voice() {
  dpkg -L festvox-us-slt-hts 2>/dev/null | grep -m1 '/cmu_us_slt_arctic_hts\.htsvoice$' || true
}

build() { # build DIR [cmake options...]
  local dir=$1; shift
  local voice
  voice=$(slt_voice)
  cmake -S "$root" -B "$dir" -G Ninja ${voice:+"-DORATEL_SLT_HTSVOICE=$voice"} "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_tests() { # run_tests DIR [ctest options...]
  local dir=$1; shift
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 "$@"
}

# The project's sources (a generated table turns the format off inside itself).
sources() {
  find "$root" \( -path "$root/build*" -o -path "$root/.git" \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f -print | sort
}

cmd=${1:-run}
install_packages
case "$cmd" in
  build)
    build "$root/build"
    ;;
  test)
    status=0
    echo "== format (.clang-format; ./setup.sh format mends it)"
    sources | xargs clang-format --dry-run -Werror || status=1
    build "$root/build"
    build "$root/build-asan" -DORATEL_SANITIZE=ON
    # ThreadSanitizer: the tests labelled `thread` where their suites are declared.
    build "$root/build-tsan" -DORATEL_TSAN=ON
    # libFuzzer targets: clang, with ASan and UBSan.
    CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DORATEL_FUZZ=ON >/dev/null
    cmake --build "$root/build-fuzz" -j "$jobs" --target fuzzers
    echo "== tests, normal build"
    run_tests "$root/build" || status=1
    echo "== tests, AddressSanitizer + UndefinedBehaviorSanitizer build"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
      run_tests "$root/build-asan" || status=1
    echo "== thread tests, ThreadSanitizer build"
    TSAN_OPTIONS=halt_on_error=1:atexit_sleep_ms=0 run_tests "$root/build-tsan" -L thread || status=1
    echo "== fuzz targets over their corpus and reproducers"
    run_tests "$root/build-fuzz" -L fuzz || status=1
    exit $status
    ;;
  format)
    sources | xargs clang-format -i
    ;;
  run)
    build "$root/build"
    # The installation: the engine library's classes and the speech API's
    # tokens of this build (tools/sapi-tokens.reg.in) in the registry store.
    if "$root/build/tools/oratel-regsvr" "$root/build/sapi/libOraMS.so" &&
      "$root/build/tools/oratel-reg" import "$root/build/sapi-tokens.reg"; then
      echo "== libOraMS.so registered, the voice \"Ulvano Oratel\" and the audio outputs installed"
    else
      echo "== the engine library could not be installed in the registry store (see above)" >&2
    fi
    # The main job: Slovenian speech from the sample text, then the rest (tools/main-job.sh).
    exec "$root/tools/main-job.sh" "$root/build"
    ;;
  *)
    echo "usage: $0 run|test|build|format" >&2
    exit 2
    ;;
esac
