#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages that are missing,
# then configures and builds into build/. Sourced, not run.
set -euo pipefail

TESSRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TESSRA_BUILD="$TESSRA_ROOT/build"

tessra_build_packages=(
    build-essential cmake git pkg-config ninja-build ccache
    qtbase5-dev qttools5-dev-tools libqt5svg5-dev libqt5x11extras5-dev qttranslations5-l10n
    libzint-dev libssl-dev libquazip1-qt5-dev libfreexl-dev libpoppler-qt5-dev
    libbluetooth-dev libsecret-1-dev libdbus-1-dev libcups2-dev libstb-dev
    fonts-wqy-microhei fonts-font-awesome qtwebengine5-dev libqt5webchannel5-dev
)
tessra_test_packages=(
    xvfb xauth zbar-tools python3 python3-openpyxl python3-xlwt poppler-utils openssl
    libzxing-dev dmtx-utils libbenchmark-dev qpdf python3-dbusmock dbus-daemon xdotool xclip cups-daemon cups-client openbox x11-utils
)
# Only for the benches run by hand (bench/glabels_compare.sh); no test needs them.
tessra_bench_packages=(
    glabels bc poppler-utils
)

tessra_install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

tessra_build() {
    # A clean clone in another folder reuses the compile cache.
    export CCACHE_BASEDIR="$TESSRA_ROOT"
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
    export CCACHE_NOHASHDIR=1
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    cmake -S "$TESSRA_ROOT" -B "$TESSRA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$TESSRA_BUILD" --parallel "$jobs"
}
