/*
 * Stands in for a mail session by recording each step's name in order; a step returns the failure
 * set for its name, or nullopt. The recipient and subject are kept too. sendWithDialog calls its
 * callback at once or, with holdSend, keeps it until finishSend gives the result. signOff skips
 * the failure table and returns queued results in order, nullopt once the queue is empty.
 */
#include "RecordingMailSession.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace belmora::test {
namespace {

QString fromUtf8(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

member::MailStepResult RecordingMailSession::step(const QString& name)
{
    steps.append(name);
    if (const auto failure = failures.constFind(name); failure != failures.constEnd())
        return *failure;
    return std::nullopt;
}

member::MailStepResult RecordingMailSession::signOn()
{
    return step(u"signOn"_s);
}

member::MailStepResult RecordingMailSession::useSessionId()
{
    return step(u"useSessionId"_s);
}

member::MailStepResult RecordingMailSession::compose()
{
    return step(u"compose"_s);
}

member::MailStepResult RecordingMailSession::setRecipient(std::string_view address)
{
    recipient = fromUtf8(address);
    return step(u"setRecipient"_s);
}

member::MailStepResult RecordingMailSession::setSubject(std::string_view text)
{
    subject = fromUtf8(text);
    return step(u"setSubject"_s);
}

void RecordingMailSession::sendWithDialog(std::function<void(member::MailStepResult)> done)
{
    const member::MailStepResult result = step(u"sendWithDialog"_s);
    if (holdSend)
        pendingSend_ = std::move(done);
    else
        done(result);
}

void RecordingMailSession::finishSend(member::MailStepResult result)
{
    // exchange clears the held callback before calling it, so the callback can start a new held
    // send of its own.
    std::exchange(pendingSend_, nullptr)(std::move(result));
}

member::MailStepResult RecordingMailSession::signOff()
{
    steps.append(u"signOff"_s);
    return signOffResults.isEmpty() ? std::nullopt : signOffResults.dequeue();
}

} // namespace belmora::test
