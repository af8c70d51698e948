#include "shell/page_scripts.hpp"

#include "base/json_writer.hpp"
#include "shell/command_request.hpp"
#include "shell/invoke_key.hpp"
#include "shell/packed_reply.hpp"
#include "shell/shell_api.hpp"

namespace zhezhai::shell {

std::string bridge_script(std::string_view invoke_key) {
    std::string script = R"JS((() => {
  if (window.__ZHEZHAI_BRIDGE__) return;
  // Everything the bridge calls is taken now, before any script of the page has run, so a
  // page that later replaces a global or a prototype method is never handed the key.
  const key = @KEY@;
  const base = @BASE@;
  const send = window.fetch.bind(window);
  const apply = Reflect.apply;
  const stringify = JSON.stringify;
  const encode = encodeURIComponent;
  const toText = String;
  const then = Promise.prototype.then;
  const reject = Promise.reject.bind(Promise);
  const isOk = Object.getOwnPropertyDescriptor(Response.prototype, 'ok').get;
  const readJson = Response.prototype.json;
  const readText = Response.prototype.text;
  const headersOf = Object.getOwnPropertyDescriptor(Response.prototype, 'headers').get;
  const headerOf = Headers.prototype.get;
  const readBuffer = Response.prototype.arrayBuffer;
  const blobStream = Blob.prototype.stream;
  const pipeThrough = ReadableStream.prototype.pipeThrough;
  const Unpack = DecompressionStream;
  const Reply = Response;
  const Bytes = Blob;
  const construct = Reflect.construct;
  // Large answers arrive gzip-compressed, marked by their content type: taken whole, then unpacked.
  const isPacked = (response) => apply(headerOf, apply(headersOf, response, []), ['content-type']) === @PACKED@;
  const unpackJson = (buffer) => apply(readJson, construct(Reply, [apply(pipeThrough, apply(blobStream, construct(Bytes, [[buffer]]), []), [construct(Unpack, ['gzip'])])]), []);
  const messageOf = (e) => (e && typeof e.message === 'string' ? e.message : toText(e));
  const fail = (e) => { throw messageOf(e); };
  const settle = (response) => {
    if (!apply(isOk, response, [])) return apply(then, apply(readText, response, []), [(text) => { throw text; }, fail]);
    let parsed;
    try {
      parsed = isPacked(response) ? apply(then, apply(readBuffer, response, []), [unpackJson]) : apply(readJson, response, []);
    } catch (e) {
      fail(e);
    }
    return apply(then, parsed, [undefined, fail]);
  };
  const invoke = (name, args) => {
    let body, address;
    try {
      body = apply(stringify, JSON, [args === undefined ? {} : args]);
      address = base + encode(toText(name));
    } catch (e) {
      return reject(messageOf(e));
    }
    // A null prototype: fetch reads every option it knows of, and an inherited getter
    // would be handed this object.
    const init = { __proto__: null, method: 'POST', headers: { __proto__: null, @HEADER@: key },
                   body: body === undefined ? '{}' : body };
    return apply(then, send(address, init), [settle, fail]);
  };
  Object.defineProperty(window, '__ZHEZHAI_BRIDGE__', {
    value: Object.freeze({ invoke, os: 'linux', scheme: 'zhezhai' }),
  });
})();
)JS";
    auto replace = [&](std::string_view marker, std::string_view value) {
        std::string literal;
        write_json_string(literal, value);
        script.replace(script.find(marker), marker.size(), literal);
    };
    replace("@KEY@", invoke_key);
    replace("@BASE@", kCommandBase);
    replace("@PACKED@", kPackedType);
    replace("@HEADER@", kInvokeKeyHeader);
    return script;
}

std::string console_capture_script() {
    std::string script = R"JS((() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.@HANDLER@;
  if (!channel) return;
  const text = (v) => {
    if (v instanceof Error) return v.stack ? `${v.message}\n${v.stack}` : String(v.message);
    if (typeof v === 'string') return v;
    try { return JSON.stringify(v); } catch { return String(v); }
  };
  const send = (level, parts) => {
    try { channel.postMessage({ level, text: parts.map(text).join(' ') }); } catch { /* page is going away */ }
  };
  for (const level of ['error', 'warn']) {
    const original = console[level].bind(console);
    console[level] = (...args) => { send(level, args); original(...args); };
  }
  addEventListener('error', (e) => {
    const source = e.target && e.target !== window ? e.target.src || e.target.href : null;
    if (source) send('resource', [`failed to load ${source}`]);
    else send('uncaught', [e.error === undefined || e.error === null ? e.message : e.error]);
  }, true);
  addEventListener('unhandledrejection', (e) => send('unhandledrejection', [e.reason]));
})();
)JS";
    std::string_view marker = "@HANDLER@";
    script.replace(script.find(marker), marker.size(), std::string(kConsoleHandlerName));
    return script;
}

}  // namespace zhezhai::shell

namespace zhezhai {

PageScripts make_page_scripts() {
    PageScripts scripts;
    scripts.invoke_key = shell::make_invoke_key();
    scripts.scripts = {shell::bridge_script(scripts.invoke_key), shell::console_capture_script(),
                       shell::key_report_script(), shell::history_keys_script()};
    return scripts;
}

}  // namespace zhezhai
