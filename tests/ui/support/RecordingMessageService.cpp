/*
 * Appends every box to shown before calling onShow, so the hook sees the entry just recorded.
 * Questions are marked as such and get the preset answer without any dialog.
 */
#include "RecordingMessageService.h"

namespace belmora::test {

void RecordingMessageService::showMessage(QWidget*, const QString& text, const QString& title,
                                          ui::MessageIcon icon)
{
    shown.append({text, title, icon, false});
    if (onShow)
        onShow(shown.last());
}

bool RecordingMessageService::askYesNo(QWidget*, const QString& text, const QString& title,
                                       ui::MessageIcon icon)
{
    shown.append({text, title, icon, true});
    if (onShow)
        onShow(shown.last());
    return answer;
}

} // namespace belmora::test
