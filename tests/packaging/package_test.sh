#!/usr/bin/env bash
# Builds the .deb and checks what a brewer's apt will see: its name, its fields, its files,
# and lintian's verdict.
set -euo pipefail
# shellcheck source=tests/common/skip_without.sh
source "$(dirname "$0")/../common/skip_without.sh"
skip_without dpkg-deb dpkg-shlibdeps lintian file
usage="usage: package_test.sh BUILD_DIR VERSION ARCHITECTURE"
build=${1:?$usage}
version=${2:?$usage}
architecture=${3:?$usage} # Debian's name: amd64, arm64

cmake --build "$build" --target package >/dev/null
deb="$build/quellmaro_${version}_${architecture}.deb"
[ -f "$deb" ] || { echo "no package at $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
fail() { echo "$1"; exit 1; }
[ "$(field Package)" = quellmaro ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version: $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
grep -q fonts-wine <<<"$(field Depends)" || fail "Depends lacks fonts-wine: $(field Depends)"
grep -q libqt6widgets6 <<<"$(field Depends)" || fail "Depends lacks the linked Qt: $(field Depends)"
grep -q libqt6printsupport6 <<<"$(field Depends)" ||
    fail "Depends lacks the print module's Qt: $(field Depends)"
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends: $(field Recommends)"
[ "$(field Description | wc -l)" -gt 2 ] || fail "no long description"

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/quellmaro ./usr/share/applications/org.quellmaro.Quellmaro.desktop \
    ./usr/share/doc/quellmaro/copyright ./usr/share/doc/quellmaro/changelog.gz; do
    grep -q " $file\$" <<<"$contents" || fail "not in the package: $file"
done
grep -q "/quellmaro/plugins/libquellmaro_print_preview.so\$" <<<"$contents" ||
    fail "not in the package: the print module"

lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"
echo "package checked: $deb"
