#!/usr/bin/env bash
# Runs one test binary with its own HOME and XDG folders, so no test touches the
# user's settings, and under the offscreen platform.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/tessra-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/program" "$root/home" "$root/data" "$root/config" "$root/cache" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" TESSRA_TEST_ROOT="$root" \
       TESSRA_PROGRAM_DIR="$root/program"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$@"
