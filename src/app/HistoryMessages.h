#pragma once

#include "history/HistoryReader.h"

#include <string>

namespace belmora::app {

// The Japanese text that the main window and the command-line companion show for a history
// that cannot be used: the file, the line where it has one, and what is wrong.
std::string historyErrorMessage(const history::HistoryError& error);

} // namespace belmora::app
