// SPDX-License-Identifier: MIT
#include "bridge/bridge_transport.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "bridge/asset_scheme.h"
#include "sumlet/calc_request.h"
#include "text/json_text.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

// Enough for a calculation, a state save and a load at once; calculations queue on the state lock anyway.
constexpr int kWorkers = 4;

// The bridge's handler lives in a script world of its own, which no script of any page or frame runs in. The
// relay below is the only script there, and only in the app's own top frame: page scripts reach the bridge
// through it, by events on that frame's document, which no other frame's scripts can touch. A calculation the
// page waits for comes by the app's own scheme instead (answer_now): it touches nothing outside the engine.
constexpr const char* kBridgeWorld = "sumlet-bridge";
constexpr const char* const kAppPages[] = {"app://localhost/*", nullptr};

// A request's detail is "<id> <message>"; the reply's is JSON {id, value} or {id, error}. A value arrives as JSON
// text and goes into the reply as it is: the page parses it once, and no object crosses from process to process
// (WebKit copies an object's every member across, which made a reply of 2000 lines take a hundred milliseconds).
constexpr const char* kRelay = R"JS((() => {
  const bridge = window.webkit.messageHandlers.bridge;
  const reply = (detail) => document.dispatchEvent(new CustomEvent("sumlet:bridge-reply", { detail }));
  document.addEventListener("sumlet:bridge-request", (event) => {
    const detail = event.detail;
    if (typeof detail !== "string") return;
    const space = detail.indexOf(" ");
    const id = Number(detail.slice(0, space));
    bridge.postMessage(detail.slice(space + 1)).then(
      (value) => reply(`{"id":${id},"value":${value}}`),
      (error) => reply(JSON.stringify({ id, error: error instanceof Error ? error.message : String(error) })));
  });
})();)JS";

// One command on its way through the pool. Only plain C++ values are used off the main thread: JavaScript
// values, the reply and `answer`, which sends it, belong to it.
struct Call {
  const CommandBridge* bridge;
  std::string name;
  json args;
  std::function<void(const CommandResult&)> answer;
  std::optional<CommandResult> result;
};

void send(JSCContext* context, WebKitScriptMessageReply* reply, const CommandResult& result) {
  if (result.ok()) {
    // Made in the context of the page's message: values of a context of our own crashed JavaScriptCore after some
    // hundred replies.
    JSCValue* value = jsc_value_new_string(context, json_text(result.value()).c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  } else {
    webkit_script_message_reply_return_error_message(reply, result.error().c_str());
  }
}

// The reply the relay makes of an answer, without its id: the page reads both the same way.
std::string reply_text(const CommandResult& result) {
  return result.ok() ? R"({"value":)" + json_text(result.value()) + "}" : json_text({{"error", result.error()}});
}

gboolean answer_on_main_thread(gpointer data) {
  auto* call = static_cast<Call*>(data);
  call->answer(*call->result);
  delete call;
  return G_SOURCE_REMOVE;
}

void run_on_worker(gpointer data, gpointer) {
  auto* call = static_cast<Call*>(data);
  call->result = call->bridge->dispatch(call->name, call->args);
  g_idle_add(answer_on_main_thread, call);
}

constexpr const char* kMalformed = "bridge messages must be JSON text of an object {cmd, args}";

// The command's name and arguments from the page's JSON text; an error message when it is not a request.
std::variant<std::pair<std::string, json>, std::string> read_request(std::string_view text) {
  // A line of the page's with a surrogate cut from its pair (a broken paste) must not cost the whole request.
  json request = json::parse(sumlet::readable_json(text), nullptr, false);
  if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
    return std::string(kMalformed);
  }
  json args = request.value("args", json::object());
  return std::pair(request["cmd"].get<std::string>(), std::move(args));
}

std::variant<std::pair<std::string, json>, std::string> read_request(JSCValue* message) {
  if (!jsc_value_is_string(message)) return std::string(kMalformed);
  char* text = jsc_value_to_string(message);
  auto request = read_request(std::string_view(text));
  g_free(text);
  return request;
}

// The whole body of a request of the page's; the page's requests come whole, from memory.
std::string read_body(WebKitURISchemeRequest* request) {
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream == nullptr) return body;
  char chunk[16384];
  gssize read = 0;
  while ((read = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr)) > 0) {
    body.append(chunk, static_cast<std::size_t>(read));
  }
  g_object_unref(stream);
  return body;
}

}  // namespace

BridgeTransport::BridgeTransport(WebKitUserContentManager* content, const CommandBridge& bridge)
    : content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))),
      bridge_(bridge),
      pool_(g_thread_pool_new(run_on_worker, nullptr, kWorkers, FALSE, nullptr)),
      calculator_(g_thread_pool_new(run_on_worker, nullptr, 1, TRUE, nullptr)) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, "bridge", kBridgeWorld);
  g_signal_connect(content_, "script-message-with-reply-received::bridge", G_CALLBACK(on_message), this);
  WebKitUserScript* relay =
      webkit_user_script_new_for_world(kRelay, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, kAppPages, nullptr);
  webkit_user_content_manager_add_script(content_, relay);
  webkit_user_script_unref(relay);
}

BridgeTransport::~BridgeTransport() {
  g_signal_handlers_disconnect_by_data(content_, this);
  webkit_user_content_manager_remove_all_scripts(content_);
  webkit_user_content_manager_unregister_script_message_handler_in_world(content_, "bridge", kBridgeWorld);
  g_thread_pool_free(pool_, FALSE, TRUE);
  g_thread_pool_free(calculator_, FALSE, TRUE);
  g_object_unref(content_);
}

gboolean BridgeTransport::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                     gpointer self) {
  const CommandBridge& bridge = static_cast<BridgeTransport*>(self)->bridge_;
  auto request = read_request(message);
  if (auto* problem = std::get_if<std::string>(&request)) {
    webkit_script_message_reply_return_error_message(reply, problem->c_str());
    return TRUE;
  }
  auto& [name, args] = std::get<0>(request);
  // Unknown names are answered here too: dispatch() rejects them without touching anything.
  const std::optional<CommandKind> kind = bridge.kind(name);
  if (kind != CommandKind::Worker && kind != CommandKind::Calculator) {
    send(jsc_value_get_context(message), reply, bridge.dispatch(name, args));
    return TRUE;
  }
  auto* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  webkit_script_message_reply_ref(reply);
  auto answer = [context, reply](const CommandResult& result) {
    send(context, reply, result);
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  };
  auto* call = new Call{&bridge, std::move(name), std::move(args), std::move(answer), {}};
  auto* transport = static_cast<BridgeTransport*>(self);
  g_thread_pool_push(kind == CommandKind::Calculator ? transport->calculator_ : transport->pool_, call, nullptr);
  return TRUE;
}

void BridgeTransport::answer_now(WebKitURISchemeRequest* request) const {
  constexpr const char* kJson = "application/json";
  if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") != 0) {
    answer_request(request, json_text({{"error", kMalformed}}), 405, kJson);
    return;
  }
  auto parsed = read_request(read_body(request));
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    answer_request(request, json_text({{"error", *problem}}), 400, kJson);
    return;
  }
  auto& [name, args] = std::get<0>(parsed);
  if (bridge_.kind(name) != CommandKind::Calculator) {
    answer_request(request, json_text({{"error", "only calculations are answered at once"}}), 403, kJson);
    return;
  }
  g_object_ref(request);
  auto answer = [request](const CommandResult& result) {
    answer_request(request, reply_text(result), 200, kJson);
    g_object_unref(request);
  };
  g_thread_pool_push(calculator_, new Call{&bridge_, std::move(name), std::move(args), std::move(answer), {}}, nullptr);
}

}  // namespace sumlet::shell
