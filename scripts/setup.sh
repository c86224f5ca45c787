#!/usr/bin/env bash
# Installs what building Ringwise needs on Debian 12, and nothing when it is all there.
# Usage: scripts/setup.sh [run|test|bench|package|train]
# (train: what tools/trainbodies.sh needs besides the build, torch among it; never needed to
# build, run or test the program)
# Installing needs root: as another user it uses sudo, and says in one line what to do where
# sudo is missing or would ask for a password nobody can type.
set -euo pipefail

purpose=${1:-run}
packages=(build-essential cmake git qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
          fonts-dejavu-core libopencv-core-dev libopencv-imgproc-dev libopencv-dnn-dev)
case "$purpose" in
    run) ;;
    test) packages+=(clang libclang-rt-14-dev desktop-file-utils appstream lintian dpkg-dev file
                     poppler-utils) ;;
    package) packages+=(dpkg-dev file) ;;
    bench) packages+=(libbenchmark-dev xvfb xauth time) ;;
    train) packages+=(python3 python3-torch python3-opencv python3-numpy) ;;
    *) echo "usage: $0 [run|test|bench|package|train]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt's own output (about 1,500 lines) goes to a log; the screen gets one line a step.
log=${TMPDIR:-/tmp}/ringwise-setup.log
echo "== Installing ${#missing[@]} packages from Debian (apt's output in $log): ${missing[*]}"
cannot() {
    echo "$0: installing packages needs root ($1): run this as root, or install them by hand" \
        "with: apt-get install ${missing[*]}" >&2
    exit 1
}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || cannot "sudo is not installed"
    if [ -t 0 ]; then
        sudo=(sudo)
    else
        # Nobody can answer a password prompt here.
        sudo -n true 2>/dev/null || cannot "sudo asks for a password and there is no terminal"
        sudo=(sudo -n)
    fi
fi
step() {
    local what=$1
    shift
    echo "   $what"
    if ! "$@" >>"$log" 2>&1; then
        echo "$0: $what failed; apt's output is in $log" >&2
        exit 1
    fi
}
: >"$log" 2>/dev/null || log=/dev/null
step "updating the package lists" "${sudo[@]}" apt-get update -qq
size=$("${sudo[@]}" apt-get install --assume-no --no-install-recommends "${missing[@]}" 2>/dev/null |
    grep -o 'Need to get [^ ]* [kMG]*B' || true)
step "downloading and installing${size:+ (${size#Need to get } to fetch)}" \
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "${missing[@]}"
echo "   done"
