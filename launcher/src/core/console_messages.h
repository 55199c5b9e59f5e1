// Message boxes for a run without a window: written to a stream and answered safely.
#pragma once

#include <ostream>

#include "core/user_messages.h"

namespace lanvrick {

// Message boxes for a run without a window: each one's caption and text on `out`, answered with
// the button that changes nothing, except that a warning before a run goes on with it.
class ConsoleMessages : public UserMessages {
public:
    explicit ConsoleMessages(std::ostream& out) : out_(out) {}

    MessageAnswer ShowMessage(const QString& caption, MessageIcon icon, const QString& text,
                              MessageButtons buttons) override;
    // The caller learns it from the start-up's result and ends with a failure code.
    void EndProgram() override {}

    int ShownCount() const { return shown_count_; }

private:
    std::ostream& out_;
    int shown_count_ = 0;
};

}  // namespace lanvrick
