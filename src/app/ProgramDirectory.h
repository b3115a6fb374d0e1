#pragma once

#include <filesystem>

namespace belmora::app {

// The folder of the running executable: where a portable copy keeps its files (see FilePlaces).
std::filesystem::path programDirectory();

} // namespace belmora::app
