#!/usr/bin/env bash
# The arm64 package on Debian 13 (trixie), which today's Raspberry Pi OS (64-bit) is made
# from: a trixie arm64 root made with debootstrap and run through qemu-user-static, the
# package installed there with apt (Qt 6.8 from trixie), its window opened on this machine's
# Xvfb, the worked schedule calculated and its print preview checked for grey text
# (scripts/grey_text.py). Takes some minutes; run it on request, as root or through sudo.
# The root is kept for the next run.
#   scripts/debian13_arm64.sh [DEB] [ROOT]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-build/arm64/quellmaro_1.0.0_arm64.deb}")
root=$(realpath -m "${2:-build/debian13-arm64}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
display=${DEBIAN13_DISPLAY:-:93}
[ -f "$deb" ] || { echo "no package at $deb: cmake --preset arm64 && cmake --build --preset arm64 --target package"; exit 1; }
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)

"${as_root[@]}" apt-get install -y --no-install-recommends debootstrap qemu-user-static \
    binfmt-support xvfb xauth xdotool imagemagick
# The kernel runs arm64 programs through qemu only with binfmt_misc; what this script turns
# on, it turns off again.
[ -e /proc/sys/fs/binfmt_misc/register ] ||
    "${as_root[@]}" mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
binfmt_here=
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]; then
    "${as_root[@]}" update-binfmts --enable qemu-aarch64
    binfmt_here=yes
fi
mounted=()
xvfb=
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        "${as_root[@]}" umount "${mounted[i]}" || true
    done
    [ -z "$binfmt_here" ] || "${as_root[@]}" update-binfmts --disable qemu-aarch64 || true
}
trap cleanup EXIT

if [ ! -x "$root/usr/bin/apt-get" ]; then
    "${as_root[@]}" debootstrap --arch=arm64 --variant=minbase trixie "$root" "$mirror"
fi
in_root() { "${as_root[@]}" chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
for dir in proc dev tmp/.X11-unix; do
    "${as_root[@]}" mkdir -p "$root/$dir"
done
"${as_root[@]}" mount -t proc proc "$root/proc" && mounted+=("$root/proc")
"${as_root[@]}" mount --bind /dev "$root/dev" && mounted+=("$root/dev")
"${as_root[@]}" mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")

"${as_root[@]}" cp "$deb" "$root/tmp/quellmaro.deb"
in_root apt-get update
in_root apt-get install -y --reinstall /tmp/quellmaro.deb
# shellcheck disable=SC2016 # dpkg-query's own field, not the shell's
echo "installed on Debian $(cat "$root/etc/debian_version"), with Qt" \
    "$(in_root dpkg-query -W -f '${Version}' libqt6core6t64)"

# A screen tall enough for the preview to draw the sheet at a reading size.
Xvfb "$display" -screen 0 1600x2000x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
# chroot and env each become the next program: the program's process is this one.
"${as_root[@]}" chroot "$root" env LC_ALL=C.UTF-8 DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    /usr/bin/quellmaro >"$root/tmp/output" 2>&1 &
app=$!
window=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || { echo "the program ended:"; cat "$root/tmp/output"; exit 1; }
    sleep 0.2
done
[ -n "$window" ] || { echo "no window in two minutes"; exit 1; }
echo "ok: the window opened"
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 1; }
click 150 380 # the grid's empty part
for rest in 52 63 72; do
    xdotool key Down
    xdotool type --delay 200 "$rest"
    xdotool key Return
    sleep 1
done
click 323 416 # Рассчет
sleep 3
xdotool key ctrl+p
preview=
for _ in $(seq 300); do # the print module loads, emulated
    preview=$(xdotool search --onlyvisible --name 'Quellmaro$' 2>/dev/null | head -n 1) &&
        [ -n "$preview" ] && break
    sleep 0.2
done
[ -n "$preview" ] || { echo "no print preview in a minute"; exit 1; }
echo "ok: the print preview opened: $(xdotool getwindowname "$preview")"
# The whole screen, where the page fills the preview's width.
xdotool windowmove "$preview" 0 0 windowsize "$preview" 1600 2000
sleep 20 # the page drawn anew at that size, emulated
shots=build/debian13-arm64-shots
mkdir -p "$shots"
import -window root "$shots/preview.png"
echo "the preview: $shots/preview.png"
scripts/grey_text.py "$shots/preview.png"
