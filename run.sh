#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
tessra_install_packages "${tessra_build_packages[@]}"
tessra_build
exec "$TESSRA_BUILD/bin/Tessra" "$@"
