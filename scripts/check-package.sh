#!/usr/bin/env bash
# Checks what the package installs with the field's own tools: the desktop entry, the
# AppStream data, the MIME package, then builds the .deb from the build folder and lets
# lintian look at it (errors fail, warnings are shown).
# Usage: check-package.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$here/src/app/com.talmirex.Quorvex.desktop"
appstreamcli validate --no-net --explain "$build/src/app/com.talmirex.Quorvex.metainfo.xml"
xmllint --noout "$here/src/app/quorvex-catalog.xml"
# The MIME package must also compile into a database that knows the type by glob and magic.
mkdir -p "$work/mime/packages"
cp "$here/src/app/quorvex-catalog.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1
grep -q '^application/x-quorvex-catalog:\*\.ctf$' "$work/mime/globs"
grep -q 'application/x-quorvex-catalog' "$work/mime/magic"

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" -G DEB >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/quorvex_*.deb)
dpkg-deb --field "$deb" Package Version Depends Recommends
# The package, its AppStream release and its changelog carry the version the build was made with.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] ||
  { echo "package version is not $version"; exit 1; }
grep -q "<release version=\"$version\"" "$build/src/app/com.talmirex.Quorvex.metainfo.xml" ||
  { echo "AppStream release is not $version"; exit 1; }
grep -q "^quorvex ($version) " "$build/src/app/changelog" ||
  { echo "changelog entry is not $version"; exit 1; }
lintian --fail-on error "$deb"
echo "package checked: $(basename "$deb")"
