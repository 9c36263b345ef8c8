// SPDX-License-Identifier: MIT
// The bottom bar: version, update button, the exchange rates' freshness, hint, the settings' button and the
// high-precision switch.

import { element, setText } from "./dom.js";
import { PrecisionSwitch } from "./precision-switch.js";

export class BottomBar {
  constructor({ onToggle, onInstall, onHint, settingsButton }) {
    this.element = element("footer", "bottombar");
    this.version = element("span", "version");
    this.update = element("button", "update", "Update available");
    this.update.type = "button";
    this.update.addEventListener("click", onInstall);
    this.rates = element("span", "rates");
    this.hint = element("span", "hint");
    this.precision = new PrecisionSwitch({ onToggle, onHint });
    this.element.append(this.version, this.update, this.rates, this.hint, this.precision.element, settingsButton);
  }

  show(state, showUpdateButton) {
    // A failed look for updates is worth a word, not a notice: it happens at every start without a network.
    setText(this.version, "v" + state.version + (state.updateCheckError ? " · no update check" : ""));
    this.version.title = state.updateCheckError ? "Could not check for updates: " + state.updateCheckError : "";
    this.update.hidden = !showUpdateButton;
    this.update.classList.toggle("faded", state.hint !== null);
    // The last hint stays in place while it fades out.
    if (state.hint !== null) setText(this.hint, state.hint);
    this.hint.classList.toggle("faded", state.hint === null);
    // The rates' note rests where hints show, and gives way to them; cut short, its tooltip shows it whole.
    setText(this.rates, state.ratesHint ?? "");
    this.rates.title = state.ratesHint ?? "";
    this.rates.classList.toggle("faded", state.hint !== null || !state.ratesHint);
    this.precision.set(state.highPrecision);
  }
}
