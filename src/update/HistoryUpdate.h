#pragma once

#include "common/Expected.h"
#include "history/DrawHistory.h"
#include "update/ResultsFile.h"
#include "update/UpdateError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace belmora::update {

// One draw as the history file stores it: its position as draw number, the date code quoted, the
// main numbers in the order given, the bonus negated, CR LF.
std::string historyLine(int position, const DrawResult& draw);

// The history file's text for draws already in order (see orderResults).
std::string historyText(const std::vector<DrawResult>& draws);

// The history file's bytes with the next draw (number N + 1) added after the last one. The draw
// must be a valid result dated after draw N; the history must be what oldBytes hold.
Expected<std::string, UpdateError> withDrawAppended(std::string_view oldBytes,
                                                    const history::DrawHistory& history,
                                                    const DrawResult& next);

// Replaces the history file with the given bytes whole, or leaves it as it was: a file already
// there is first kept once as FILE.bak (the backup of the previous update is replaced), then the
// new bytes go to a temporary file in the same folder that is renamed over FILE.
std::optional<UpdateError> writeHistoryFile(const std::filesystem::path& file,
                                            std::string_view bytes);

// FILE.bak.
std::filesystem::path backupPathFor(const std::filesystem::path& file);

} // namespace belmora::update
