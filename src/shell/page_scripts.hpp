#pragma once
// The scripts the shell injects at document start into its own pages.
#include <string>
#include <string_view>

namespace zhezhai::shell {

inline constexpr std::string_view kConsoleHandlerName = "zhezhai_console";
inline constexpr std::string_view kKeyReportHandlerName = "zhezhai_key_seen";

// window.__ZHEZHAI_BRIDGE__.invoke(name, args): sends the call to the shell's command
// address; resolves with the parsed result, rejects with the error message as a string.
std::string bridge_script(std::string_view invoke_key);
// Hands console.error/warn, uncaught errors and unhandled rejections to the shell.
std::string console_capture_script();
// Alt+Left/Right and the Back and Forward keys go back and forward in the page's history.
std::string history_keys_script();
// Reports each key event the page takes (keydown and keyup) to the shell.
std::string key_report_script();

}  // namespace zhezhai::shell
