# The release's version and the names of its files, for the scripts that
# make, try and compare it: read here once. Sourced with $source set to the
# source tree.
version=$(sed -n 's/^project(volmi VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in $source/CMakeLists.txt" >&2; exit 1; }

deb=volmi_${version}_amd64.deb
tarballFolder=volmi-$version-linux-x86_64
tarball=$tarballFolder.tar.gz
winZip=volmi-$version-win64.zip
webZip=volmi-$version-web.zip
# What built the files: the Debian packages of every tool, each version.
builtWith=volmi-$version-built-with.txt
# Every file that SHA256SUMS lists.
releaseFiles=("$deb" "$tarball" "$winZip" "$webZip" "$builtWith")
