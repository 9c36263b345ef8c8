// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

#include "bridge/command_bridge.h"

namespace sumlet::shell {

// Carries the page's commands from the web view to the bridge and the answers back. The page posts
// JSON text {cmd, args} to window.webkit.messageHandlers.bridge and gets a Promise of the result, or a
// rejection with the command's error message. Main-thread commands answer at once; the others run on a
// worker pool or the calculator's thread, and their replies are still sent from the main thread.
//
// A calculation may also come as a request the page waits for (answer_now): the result of a keystroke is then
// painted in the same frame as the character typed, instead of one frame later.
class BridgeTransport {
 public:
  // `bridge` must outlive every command in flight, not only this object.
  BridgeTransport(WebKitUserContentManager* content, const CommandBridge& bridge);
  // Waits for the commands already running on the pool and the calculator's thread.
  ~BridgeTransport();

  BridgeTransport(const BridgeTransport&) = delete;
  BridgeTransport& operator=(const BridgeTransport&) = delete;

  // Answers a POST of JSON text {cmd, args} with JSON text {value} or {error}, as the message handler answers.
  // Only the calculator's commands are taken: they touch nothing but the engine, and take a millisecond or two.
  void answer_now(WebKitURISchemeRequest* request) const;

 private:
  static gboolean on_message(WebKitUserContentManager* content, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer self);

  WebKitUserContentManager* content_;
  const CommandBridge& bridge_;
  GThreadPool* pool_;
  GThreadPool* calculator_;
};

}  // namespace sumlet::shell
