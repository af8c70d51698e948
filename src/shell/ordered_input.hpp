#pragma once
// A click on the view acts only after the keys typed before it, however slow the page is
// (see input_order.hpp): the window's input passes through the shell on its way to GTK.
#include <webkit2/webkit2.h>

namespace zhezhai::shell {

// `view` must have its own user content manager; the page must run key_report_script().
void keep_clicks_behind_keys(WebKitWebView* view);

}  // namespace zhezhai::shell
