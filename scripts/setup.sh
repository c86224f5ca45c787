#!/usr/bin/env bash
# Installs what building Ringwise needs on Debian 12, and nothing when it is all there.
# Usage: scripts/setup.sh [run|test|bench|package]
set -euo pipefail

purpose=${1:-run}
packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
          fonts-dejavu-core)
case "$purpose" in
    run) ;;
    test) packages+=(clang libclang-rt-14-dev desktop-file-utils appstream lintian dpkg-dev file) ;;
    package) packages+=(dpkg-dev file) ;;
    bench) packages+=(libbenchmark-dev xvfb xauth time) ;;
    *) echo "usage: $0 [run|test|bench|package]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
