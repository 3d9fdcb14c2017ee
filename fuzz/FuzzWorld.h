#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ozz::fuzz {

// What every reader expects around it, made once per process: headless drivers, a
// drawing device, and an asset root and writable folder of the process's own. Asset
// names resolve first under that root, where the entries write their inputs, then
// under the shipped assets, so a reader finds the rest of the game as it would.
class FuzzWorld {
public:
  static FuzzWorld& get();

  const std::filesystem::path& assetRoot() const { return _assetRoot; }
  const std::filesystem::path& writableDir() const { return _writableDir; }

  // Writes bytes as the asset of that name, making its folders; returns the full path.
  std::string writeAsset(const std::string& name, std::string_view bytes) const;
  void removeAsset(const std::string& name) const;

  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;
  ~FuzzWorld();

private:
  FuzzWorld();

  std::filesystem::path _home;
  std::filesystem::path _assetRoot;
  std::filesystem::path _writableDir;
};

// An input made of two files: the text before the first separator line and the text
// after it (empty when there is none). Keeps a mutated input meaningful as one pair.
struct InputPair {
  std::string first;
  std::string second;
};
InputPair splitInput(const std::uint8_t* data, std::size_t size);

// The line between the two files of a paired input.
inline constexpr std::string_view PairSeparator = "\n--8<--\n";

} // namespace ozz::fuzz
