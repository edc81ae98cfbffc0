#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds. Sourced by ./play and ./test.
set -euo pipefail

TS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TS_PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  libglm-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev uuid-dev zlib1g-dev
  libsdl2-dev libgl-dev libepoxy-dev libimgui-dev libstb-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang
)

ts_install_packages() {
  local missing=()
  for package in "${TS_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# ts_build <build-dir> [cmake options...]
ts_build() {
  local dir="$1"
  shift
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$TS_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
