// SPDX-License-Identifier: MIT
// Builds the page's DOM inside the root element and keeps it in step with the app's state.

import { BottomBar } from "./bottom-bar.js";
import { CalcEditor } from "./calc-editor.js";
import { Notices } from "./notices.js";
import { createResizeGrips } from "./resize-grips.js";
import { createTitleBar } from "./title-bar.js";

export function mountPage(root, app, shell) {
  const hint = (text) => app.set({ hint: text });
  const editor = new CalcEditor({
    onEdit: (edit) => app.edit(edit, () => editor.text()),
    onCopy: (value) => app.copy(value),
    onHint: hint,
  });
  const bottom = new BottomBar({
    onToggle: () => app.set({ highPrecision: !app.state.highPrecision }),
    onInstall: () => app.installUpdate(),
    onHint: hint,
  });
  const notices = new Notices({
    onClose: (key) => app.set({ [key]: null }),
    onAction: () => app.close({ unsaved: true }),
  });
  root.append(
    createTitleBar({ shell, close: () => app.close() }),
    notices.element,
    editor.element,
    bottom.element,
    createResizeGrips(shell),
  );
  app.subscribe((state) => {
    notices.show(state);
    editor.show(state.text, state.results, state.tokens);
    bottom.show(state, app.showUpdateButton);
  });
  shell.onHistory((command) => editor.history(command));
  editor.focus();
}
