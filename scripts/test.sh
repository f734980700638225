#!/usr/bin/env bash
# Installs what is missing, checks the formatting, and builds and tests the
# program three ways, every warning an error:
#   build-clang  clang 14: the unit, GUI and install tests;
#   build-asan   g++ with AddressSanitizer and UndefinedBehaviorSanitizer:
#                the unit and GUI tests;
#   build        g++: every test, the end-to-end tests under Xvfb included.
# The main build runs last, so that its ctest summary ends the output. Extra
# arguments go to that last ctest (for example -R Wrap).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

start=$SECONDS
step() { printf '\n== %s (%d s so far)\n' "$*" $((SECONDS - start)); }

"$root/scripts/install-deps.sh" test

step "Formatting (clang-format 14)"
(cd "$root" && find src tests bench -name '*.cpp' -o -name '*.h' | sort |
    xargs clang-format-14 --dry-run -Werror)

# Configures and builds build directory $1 with the CMake arguments after it.
build() {
    local dir=$root/$1
    shift
    # lld links the large test programs much faster than the default linker.
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
}

sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# Qt and fontconfig keep caches until the process ends; a leak report of
# those would say nothing about this program.
export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1

step "Build with clang 14"
# Light optimisation: this build is there for the compiler's view of the code.
build build-clang -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++-14 -DZW_BUILD_BENCH=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
step "Build with the sanitizers (g++)"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ -DZW_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-O1 ${sanitizers[*]}" "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld ${sanitizers[*]}"
step "Build with g++"
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld

# A test that never ends (a search that loops, a dialog nobody answers) fails
# after this many seconds instead of holding up the whole run.
limit=(--timeout 900)
step "Tests of the clang 14 build"
(cd "$root/build-clang" && ctest --output-on-failure "${limit[@]}" --parallel "$jobs" -E '^e2e\.')
step "Tests of the sanitizer build"
(cd "$root/build-asan" && ctest --output-on-failure "${limit[@]}" --parallel "$jobs" -E '^(e2e|install)\.')
step "Tests of the g++ build"
cd "$root/build"
ctest --output-on-failure "${limit[@]}" --parallel "$jobs" "$@"
