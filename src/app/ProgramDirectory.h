#pragma once

#include <filesystem>

namespace belmora::app {

// The folder of the running executable, where the history and settings files lie.
std::filesystem::path programDirectory();

} // namespace belmora::app
