#include "shell/page_scripts.hpp"

namespace zhezhai::shell {

std::string key_report_script() {
    std::string script = R"JS((() => {
  // Tells the shell of every key the page takes, so that a click waits for the keys typed
  // before it. Listening on the window in the capture phase, first of all, sees each key
  // before any listener of the page could stop it.
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.@HANDLER@;
  if (!channel) return;
  const post = channel.postMessage.bind(channel);
  const report = () => {
    try { post(0); } catch { /* page is going away */ }
  };
  addEventListener('keydown', report, true);
  addEventListener('keyup', report, true);
})();
)JS";
    std::string_view marker = "@HANDLER@";
    script.replace(script.find(marker), marker.size(), std::string(kKeyReportHandlerName));
    return script;
}

}  // namespace zhezhai::shell
