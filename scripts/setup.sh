#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev  # the window; SVG for the pictures
    qt6-base-private-dev                # the window tests turn accessibility on to hear alerts
    libxcb1-dev                         # flushing the balloon's fade steps on X11
    libgtest-dev                        # core tests
    libbenchmark-dev                    # bench/
    clang libclang-rt-14-dev            # libFuzzer targets
    clang-format clang-tidy shellcheck  # the static checks
    libboost-dev                        # exact rationals for the calculation's reference test
    g++-aarch64-linux-gnu qemu-user     # the program cross-built for 64-bit ARM and run there
    googletest                          # GoogleTest's source, built for that target
    fonts-wine                          # a metric-compatible Tahoma with Cyrillic
    xvfb xauth imagemagick xdotool      # screenshots and the X11 checks
    x11-utils xcompmgr python3          # xprop, xwininfo, a compositor; the X11 checks are Python
    weston qt6-wayland                  # the Wayland check: a headless compositor, Qt's client
    file                                # CPack reads it to find the binaries for dpkg-shlibdeps
    locales                             # the Russian locale the screenshot is taken in
    poppler-utils                       # the brew sheet test reads its PDF: text, size, pixels
    qt6-translations-l10n               # Qt's own texts (context menus, buttons) in Russian
    desktop-file-utils appstream        # validate the menu entry and the AppStream file
    xclip                               # the packaged window's check reads the copied card
    dpkg-dev lintian                    # build the .deb (dpkg-shlibdeps) and check it
    at-spi2-core python3-pyatspi dbus   # what a screen reader sees, on a real AT-SPI bus
    orca speech-dispatcher              # the screen reader check: what Orca says of the window
    # The whole program for Debian's arm64 (Raspberry Pi OS 64-bit), installed beside this
    # machine's by multiarch: that port's Qt, GL and xcb, and the window tests' private Qt.
    qt6-base-dev:arm64 qt6-svg-dev:arm64 libgl-dev:arm64 libxcb1-dev:arm64
    qt6-base-private-dev:arm64
)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
# The arm64 packages come from the same mirrors once dpkg takes the architecture.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo[@]}" dpkg --add-architecture arm64
fi

# A name without ":arch" is this machine's own package (or an architecture-independent one):
# an arm64 copy alone does not count for it.
native=$(dpkg --print-architecture)
installed() {
    local name=${1%%:*} arch=${1#*:}
    [ "$arch" != "$1" ] || arch=$native
    dpkg-query -W -f='${Status} ${Architecture}\n' "$name" 2>/dev/null |
        grep -qE "^install ok installed ($arch|all)\$"
}
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A brewer's Russian locale, with the comma as decimal separator.
if ! locale -a | grep -qi '^ru_RU\.utf8$'; then
    "${sudo[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    "${sudo[@]}" locale-gen >/dev/null
fi
