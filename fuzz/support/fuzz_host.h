#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "orvalis/base/bytes.h"

/// What a fuzzing program stands on: a runtime whose thread is the fuzzing thread, and a sandbox device that keeps its
/// console to itself, in a folder of its own that goes when the program ends.
namespace Orvalis::fuzz {

/// Call from `LLVMFuzzerInitialize`; later calls do nothing.
void StartHost();

/// The device's root, below which a target may write what it likes.
const std::filesystem::path& Folder();

/// Replaces the file `name` by these bytes, for readers that take a file. A relative name lies in `Folder()`.
std::filesystem::path WriteInput(const std::filesystem::path& name, ByteView input);

inline ByteView AsBytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Orvalis::fuzz
