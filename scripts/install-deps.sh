#!/usr/bin/env bash
# Installs the Debian packages of scripts/deps.txt that are not installed yet.
# Used by ./play and ./test; set BOWSTAND_SKIP_DEPS=1 to skip the check.
set -euo pipefail

deps_file="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/deps.txt"

if [[ "${BOWSTAND_SKIP_DEPS:-0}" == 1 ]]; then
    exit 0
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: this is not a Debian system; install the packages of $deps_file by hand" >&2
    echo "install-deps: and run again with BOWSTAND_SKIP_DEPS=1" >&2
    exit 1
fi

# One package a line; '#' starts a comment.
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$deps_file")

installed() {
    # "ii" means wanted and installed; "rc" (removed, configuration left) is missing.
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" == ii* ]]
}

missing=()
for package in "${wanted[@]}"; do
    installed "$package" || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ "$(id -u)" != 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "install-deps: missing packages: ${missing[*]}" >&2
        echo "install-deps: not root and no sudo: install them as root, then run again" >&2
        exit 1
    fi
    sudo=(sudo)
fi

echo "install-deps: installing ${#missing[@]} missing package(s): ${missing[*]}"
apt=(apt-get -q -y -o DPkg::Lock::Timeout=600)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "${missing[@]}"

still=()
for package in "${missing[@]}"; do
    installed "$package" || still+=("$package")
done
if ((${#still[@]} > 0)); then
    echo "install-deps: still missing after the install: ${still[*]}" >&2
    exit 1
fi
echo "install-deps: done"
