#!/usr/bin/env bash
# Installs everything the build, the client and the tests need on Debian 12.
# Idempotent: packages already present are skipped, apt-get runs only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  clang lld libclang-rt-14-dev libbenchmark-dev
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-svg-dev qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev qt6-multimedia-dev qt6-translations-l10n
  libqt6svgwidgets6
  libboost-program-options-dev
  openssl xvfb xauth xfonts-base fonts-dejavu-core fonts-noto-cjk fonts-wqy-microhei libxcb1-dev libxcb-xtest0-dev
  pulseaudio prosody lua-socket
  libjs-jquery
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
