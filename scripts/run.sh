#!/usr/bin/env bash
# Builds Quellmaro and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default
cmake --build --preset default --target quellmaro
exec build/default/ui/quellmaro "$@"
