#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project, builds it, and runs it.
#   ./setup.sh run    install, build, run the system's main job
#   ./setup.sh test   install, build normally and with ASan+UBSan and run every test in both,
#                     then the thread tests in a ThreadSanitizer build, then every libFuzzer
#                     target once over its corpus and reproducers (fuzz/run.sh fuzzes longer)
#   ./setup.sh build  install and build only
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(
  build-essential cmake ninja-build pkg-config python3
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev
  zlib1g-dev libssl-dev openssl libunwind-dev libicu-dev
  festvox-us-slt-hts htsengine
  locales-all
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

run_tests() { # run_tests DIR
  ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 300
}

# The test suites that exercise threads and kernel objects.
tsan_tests='^(Handles|Events|Mutexes|Semaphores|Waits|Apcs|Timers|Threads|Messages|Names|Mappings|DirectoryNotifications|RSisElement|RSinhronizator|RDogodek|RCakalnik|RMultiCakalnik|PocakajNaVec|RCasomer|RNadzornikImenika|RNit|RDogNit|RDiagNit|LastError|Kopica|Registry|Register|Podvojevalnik|AsinhBralnik|AsinhZapisovalnik|DnevnikDat|ZagonNiti|Oddajnik)\.'

cmd=${1:-run}
install_packages
case "$cmd" in
  build)
    build "$root/build"
    ;;
  test)
    build "$root/build"
    build "$root/build-asan" -DORATEL_SANITIZE=ON
    # ThreadSanitizer: only the thread tests of the base library and its stand-ins.
    cmake -S "$root" -B "$root/build-tsan" -G Ninja -DORATEL_TSAN=ON >/dev/null
    cmake --build "$root/build-tsan" -j "$jobs" --target base_tests platform_tests kernel_helper
    # libFuzzer targets: clang, with ASan and UBSan.
    CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DORATEL_FUZZ=ON >/dev/null
    cmake --build "$root/build-fuzz" -j "$jobs" --target fuzzers
    status=0
    echo "== tests, normal build"
    run_tests "$root/build" || status=1
    echo "== tests, AddressSanitizer + UndefinedBehaviorSanitizer build"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
      run_tests "$root/build-asan" || status=1
    echo "== thread tests, ThreadSanitizer build"
    TSAN_OPTIONS=halt_on_error=1:atexit_sleep_ms=0 \
      ctest --test-dir "$root/build-tsan" -j "$jobs" --output-on-failure --timeout 300 \
      -R "$tsan_tests" || status=1
    echo "== fuzz targets over their corpus and reproducers"
    ctest --test-dir "$root/build-fuzz" -L fuzz -j "$jobs" --output-on-failure --timeout 300 || status=1
    exit $status
    ;;
  run)
    build "$root/build"
    # Until the engine speaks, the main job is the most complete program there is.
    exec "$root/tools/main-job.sh" "$root/build"
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
