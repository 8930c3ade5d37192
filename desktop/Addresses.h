#pragma once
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

// Hands a web address to xdg-open as a single argument, without a shell; the program runs on
// its own. False, with the reason, when it could not be started.
bool openInBrowser(const std::string& address, std::string& error);

}  // namespace desktop
