#!/usr/bin/env bash
# Builds the browser edition's site for the page tests, with the web preset
# into a folder of the test build. usage: build_site.sh SOURCE BUILD
set -euo pipefail
source=$1
build=$2
cd "$source"
cmake --preset web -B "$build" >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j4
test -f "$build/site/index.html" && test -f "$build/site/volmi.js"
