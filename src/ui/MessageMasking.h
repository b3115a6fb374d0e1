#pragma once

#include <QString>

namespace belmora::ui {

// The text with the user information of every address in it ("http://ID:password@host/...")
// replaced by "***": what stands between "://" and the last "@" before the host's end.
QString withoutUserInformation(const QString& text);

// Routes every message of Qt and of the program through withoutUserInformation before it is
// printed or logged, so that the download corner's password never reaches standard error.
// Installing it twice has no further effect.
void installMessageMasking();

} // namespace belmora::ui
