#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The addresses the game asks the host to open, and how the desktop opens them.
namespace desktop {

enum class AddressKind {
    Web,      // http or https: the person's browser opens it
    Market,   // the phone's store; a desktop has nothing that opens it
    Refused,  // any other scheme, or not an address at all
};

// By the scheme, in any case; an address with white space or control characters, or with
// nothing after its scheme, is refused.
AddressKind addressKind(std::string_view address);

// What the opener of one address says, asked without waiting: nothing while it runs, then ""
// when it opened the address, else why it did not.
using BrowserAnswer = std::function<std::optional<std::string>()>;

// Hands a web address to xdg-open as a single argument, without a shell; the program runs on
// its own, and the answer tells how it ended. Empty, with the reason, when it could not be
// started.
BrowserAnswer openInBrowser(const std::string& address, std::string& error);

}  // namespace desktop
