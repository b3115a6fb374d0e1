#pragma once

#include <QStringList>

#include <optional>

namespace belmora::ui {

// The program takes no options of its own but --help and --version, which print and end the
// program before any window opens.

// Before the application object exists, so that they work without a display: answers --help
// and --version. Returns the exit status when the program is to end.
std::optional<int> answerHelpOrVersion(int argc, char** argv);

// Once the application object has taken Qt's own arguments (-platform, -session, ...):
// refuses anything that is left. Returns the exit status when the program is to end.
std::optional<int> refuseOtherArguments(const QStringList& arguments);

} // namespace belmora::ui
