# The release's version and the names of its files, for the scripts that
# make, try and compare it: read here once. Sourced with $source set to the
# source tree.
version=$(sed -n 's/^project(volmi VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in $source/CMakeLists.txt" >&2; exit 1; }

# The Linux machines, as the tarballs name them, each with its Debian
# architecture (the .deb's and the system root's) and qemu's program for it.
linuxMachines=(x86_64 aarch64 armhf)
declare -A debianArchitectureOf=([x86_64]=amd64 [aarch64]=arm64 [armhf]=armhf)
declare -A qemuOf=([x86_64]="" [aarch64]=qemu-aarch64 [armhf]=qemu-arm)
tarballFolderOf() { echo "volmi-$version-linux-$1"; }  # machine
debOf() { echo "volmi_${version}_$1.deb"; }            # Debian architecture
# The Windows editions: 64-bit and 32-bit x86.
windowsEditions=(win64 win32)
winZipOf() { echo "volmi-$version-$1.zip"; }
webZip=volmi-$version-web.zip
# What built the files: the Debian packages of every tool and of the system
# roots, each version.
builtWith=volmi-$version-built-with.txt

# Every file that SHA256SUMS lists.
releaseFiles=()
for machine in "${linuxMachines[@]}"; do
  releaseFiles+=("$(debOf "${debianArchitectureOf[$machine]}")" "$(tarballFolderOf "$machine").tar.gz")
done
for edition in "${windowsEditions[@]}"; do releaseFiles+=("$(winZipOf "$edition")"); done
releaseFiles+=("$webZip" "$builtWith")
