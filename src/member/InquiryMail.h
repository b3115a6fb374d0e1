#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace belmora::member {

// The subject of every inquiry mail.
inline constexpr std::string_view inquirySubject = "御問合せ";

// A failure of the mail system: its number and its description (UTF-8).
struct MailError {
    std::int32_t number = 0;
    std::string description;

    bool operator==(const MailError&) const = default;
};

// nullopt when the step succeeded.
using MailStepResult = std::optional<MailError>;

// One mail session with the mail system, driven step by step; each step can fail.
class MailSession {
public:
    virtual ~MailSession() = default;

    virtual MailStepResult signOn() = 0;
    // The message being written joins the session just signed on.
    virtual MailStepResult useSessionId() = 0;
    // Starts a new outgoing message.
    virtual MailStepResult compose() = 0;
    virtual MailStepResult setRecipient(std::string_view address) = 0;
    virtual MailStepResult setSubject(std::string_view subject) = 0;
    // Hands the message to the mail program's own window; the person writes and sends it there.
    // done runs exactly once with the outcome, at once or later: a session may wait for the mail
    // program without holding the caller.
    virtual void sendWithDialog(std::function<void(MailStepResult)> done) = 0;
    virtual MailStepResult signOff() = 0;
};

// The text shown for a mail error: the number in decimal, a lone CR, the description.
std::string mailErrorText(const MailError& error);

// Writes an inquiry to the maker's support address with the mail program. The first failing step
// skips the rest up to the sign-off; its error is shown (showError gets mailErrorText) and the
// session is signed off all the same. A failing sign-off after a clean run is shown too and tried
// once more; a sign-off failing after an error has been shown is passed over. finished runs at
// the very end, which may come after this returns when the sending ends later; the session must
// live until then.
void startInquiryMail(MailSession& session, std::function<void(const std::string& text)> showError,
                      std::function<void()> finished = {});

} // namespace belmora::member
