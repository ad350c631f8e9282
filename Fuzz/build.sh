#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz (see docs/testing-fuzz.md).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build/fuzz"
mkdir -p "$OUT/obj"
FLAGS=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$ROOT/Engine/Core/Public" -I"$ROOT/Engine/Core/Private" -I"$ROOT/Engine/Assets/Public" -I"$ROOT/Engine/Assets/Private"
       -I"$ROOT/Source/Vastrel" -I"$ROOT/Tests/Support")

compile() { # source -> object, rebuilt when the source is newer
  local object="$OUT/obj/$(echo "$1" | sed "s|$ROOT/||; s|/|_|g").o"
  [ "$object" -nt "$1" ] || clang++ "${FLAGS[@]}" -c "$1" -o "$object"
  echo "$object"
}

objects() { for source in "$@"; do compile "$source"; done; }

CORE=$(objects "$ROOT"/Engine/Core/Private/*.cpp "$ROOT"/Engine/Core/Private/*/*.cpp)
# The GLB readers without the texture set-up, which needs the World module and is not reached from bytes.
GLB=$(objects $(ls "$ROOT"/Source/Vastrel/Import/CorvaneGlb*.cpp | grep -v CorvaneGlbTextures) "$ROOT"/Engine/Assets/Private/Gltf/GltfTransform.cpp "$ROOT"/Engine/Assets/Private/Gltf/GltfComponent.cpp)
clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/GlbFuzzer.cpp" $GLB $CORE -o "$OUT/GlbFuzzer"
clang++ -std=c++20 -O1 -I"$ROOT/Tests/Support" "$ROOT/Fuzz/MakeGlbSeeds.cpp" "$ROOT/Tests/Support/GlbBuilder.cpp" -o "$OUT/MakeGlbSeeds"

if [ -f "$ROOT/Fuzz/ImageFuzzer.cpp" ]; then
  IMAGE=$(objects $(ls "$ROOT"/Engine/Assets/Private/Image/*.cpp | grep -v ImageTextures))
  clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/ImageFuzzer.cpp" $IMAGE $CORE -lstb -ltinyexr -lwebp -o "$OUT/ImageFuzzer"
  clang++ -std=c++20 -O1 "$ROOT/Fuzz/MakeImageSeeds.cpp" -lstb -ltinyexr -lwebp -o "$OUT/MakeImageSeeds"
fi
echo "fuzz targets in $OUT"
