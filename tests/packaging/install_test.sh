#!/usr/bin/env bash
# Installs into a temporary DESTDIR as a distribution would (prefix /usr) and holds the menu
# entry and the AppStream file to their validators: no error and no warning.
set -euo pipefail
# shellcheck source=tests/common/skip_without.sh
source "$(dirname "$0")/../common/skip_without.sh"
skip_without desktop-file-validate appstreamcli
build=${1:?usage: install_test.sh BUILD_DIR}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
app=org.quellmaro.Quellmaro
for file in usr/bin/quellmaro usr/share/applications/$app.desktop \
    usr/share/icons/hicolor/scalable/apps/$app.svg usr/share/metainfo/$app.metainfo.xml \
    usr/share/doc/quellmaro/copyright usr/share/doc/quellmaro/changelog.gz \
    usr/share/man/man1/quellmaro.1.gz; do
    [ -f "$root/$file" ] || { echo "not installed: $file"; exit 1; }
done
# The print module, in the program's own folder among the libraries.
[ -n "$(find "$root/usr/lib" -path '*/quellmaro/plugins/libquellmaro_print_preview.so')" ] ||
    { echo "not installed: the print module"; exit 1; }

desktop=$(desktop-file-validate "$root/usr/share/applications/$app.desktop" 2>&1) || true
if [ -n "$desktop" ]; then
    echo "desktop-file-validate: $desktop"
    exit 1
fi
appstream=$(appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" 2>&1) ||
    { echo "$appstream"; exit 1; }
if grep -qE '^(E|W):' <<<"$appstream"; then
    echo "$appstream"
    exit 1
fi
echo "installed and validated"
