#!/bin/sh
# Plants, from the Linux side, the links that the Windows tests of the installation boundary find: under Wine a
# Unix link shows as the file it leads to, and CreateSymbolicLinkW makes none.
set -eu
dir=$1
rm -rf "$dir"
mkdir -p "$dir/37.0/source/xml" "$dir/37.0/source/other" "$dir/outside"
printf secret >"$dir/outside/secret.txt"
printf old >"$dir/37.0/source/other/real.json"
ln -s "$dir/outside/secret.txt" "$dir/37.0/source/xml/version.txt"
ln -s "$dir/outside/secret.txt" "$dir/37.0/source/xml/xml.CDX.json"
ln -s "$dir/outside" "$dir/37.0/source/evil"
ln -s "$dir/37.0/source/other/real.json" "$dir/37.0/source/xml/inside.CDX.json"
