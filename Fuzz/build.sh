#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz (see docs/testing-fuzz.md).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build/fuzz"
# minimp3 comes with the CMake build (cmake/Minimp3.cmake); configure a preset once to fetch it.
MINIMP3_INCLUDE="$(dirname "$(ls "$ROOT"/build/*/_deps/minimp3/include/minimp3.h | head -1)")"
mkdir -p "$OUT/obj"
FLAGS=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$ROOT/Engine/Core/Public" -I"$ROOT/Engine/Core/Private" -I"$ROOT/Engine/Assets/Public" -I"$ROOT/Engine/Assets/Private" -I"$ROOT/Engine/GltfFormat/Public"
       -I"$ROOT/Engine/Object/Public" -I"$ROOT/Engine/SaveGame/Public" -I"$ROOT/Engine/SaveGame/Private"
       -I"$ROOT/Engine/Audio/Public" -I"$ROOT/Engine/Audio/Private" -I"$MINIMP3_INCLUDE"
       -I"$ROOT/Source/Vastrel" -I"$ROOT/Tests/Support" -I"$ROOT/Tests/Engine/SaveGame" -I"$ROOT/Tests/Engine/Audio")

compile() { # source -> object, rebuilt when the source is newer
  local object="$OUT/obj/$(echo "$1" | sed "s|$ROOT/||; s|/|_|g").o"
  [ "$object" -nt "$1" ] || clang++ "${FLAGS[@]}" -c "$1" -o "$object"
  echo "$object"
}

objects() { for source in "$@"; do compile "$source"; done; }

CORE=$(objects "$ROOT"/Engine/Core/Private/*.cpp "$ROOT"/Engine/Core/Private/*/*.cpp)
# The GLB readers without the texture set-up and the ghost mesh, which need the World module and are not reached
# from bytes.
GLB=$(objects $(ls "$ROOT"/Source/Vastrel/Import/CorvaneGlb*.cpp | grep -v -e CorvaneGlbTextures -e CorvaneGlbGhostMesh) "$ROOT"/Engine/Assets/Private/Gltf/GltfTransform.cpp "$ROOT"/Engine/Assets/Private/Gltf/GltfComponent.cpp)
clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/GlbFuzzer.cpp" $GLB $CORE -o "$OUT/GlbFuzzer"
clang++ -std=c++20 -O1 -I"$ROOT/Tests/Support" -I"$ROOT/Tests/Engine/Assets" "$ROOT/Fuzz/MakeGlbSeeds.cpp" "$ROOT/Tests/Support/GlbBuilder.cpp" \
  "$ROOT/Tests/Engine/Assets/DracoFixture.cpp" -ldraco -lgtest -pthread -o "$OUT/MakeGlbSeeds"

# The engine importer's worker job; the mesh creation beside it needs the World module and is left out.
GLTF=$(objects "$ROOT"/Engine/Assets/Private/Gltf/{GltfMeshLoading,GltfFolderFiles,GltfMeshBuilder,GltfComponent,GltfTransform,TinyGltfImplementation}.cpp "$ROOT"/Engine/Assets/Private/JsonText.cpp "$ROOT"/Engine/GltfFormat/Private/*.cpp)
clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/GltfImportFuzzer.cpp" $GLTF $CORE -ldraco -o "$OUT/GltfImportFuzzer"

if [ -f "$ROOT/Fuzz/ImageFuzzer.cpp" ]; then
  IMAGE=$(objects $(ls "$ROOT"/Engine/Assets/Private/Image/*.cpp | grep -v ImageTextures))
  clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/ImageFuzzer.cpp" $IMAGE $CORE -lstb -lpng -ltinyexr -lwebp -o "$OUT/ImageFuzzer"
  clang++ -std=c++20 -O1 "$ROOT/Fuzz/MakeImageSeeds.cpp" -lstb -ltinyexr -lwebp -o "$OUT/MakeImageSeeds"
fi
MP3=$(objects "$ROOT"/Engine/Audio/Private/{Minimp3FrameDecoder,Minimp3Pcm16,Mp3FrameDecoder,Mp3Reader,Mp3InfoFrame,SoundPcm}.cpp "$ROOT"/Source/Vastrel/Atmosphere/CorvaneMp3Decoder.cpp)
clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/Mp3Fuzzer.cpp" $MP3 $CORE -o "$OUT/Mp3Fuzzer"
# The MP3 seeds are made by LAME, with and without the encoder's info frame.
clang++ "${FLAGS[@]}" "$ROOT/Fuzz/MakeMp3Seeds.cpp" "$ROOT/Tests/Engine/Audio/Mp3Fixture.cpp" $CORE -lmp3lame -o "$OUT/MakeMp3Seeds"

SAVEGAME=$(objects "$ROOT"/Engine/Object/Private/*.cpp "$ROOT"/Engine/SaveGame/Private/*.cpp "$ROOT"/Tests/Engine/SaveGame/SaveGameTestTypes.cpp)
clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/SaveGameFuzzer.cpp" $SAVEGAME $CORE -o "$OUT/SaveGameFuzzer"
clang++ "${FLAGS[@]}" "$ROOT/Fuzz/MakeSaveGameSeeds.cpp" $SAVEGAME $CORE -o "$OUT/MakeSaveGameSeeds"

MANIFEST=$(objects "$ROOT"/Source/Vastrel/Frames/CorvaneFrameImageFiles.cpp)
clang++ "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/Fuzz/FrameManifestFuzzer.cpp" $MANIFEST $CORE -o "$OUT/FrameManifestFuzzer"
echo "fuzz targets in $OUT"
