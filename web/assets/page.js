// SPDX-License-Identifier: MIT
// Builds the page's DOM inside the root element and keeps it in step with the app's state.

import { BottomBar } from "./bottom-bar.js";
import { CalcEditor } from "./calc-editor.js";
import { element } from "./dom.js";
import { Notices } from "./notices.js";
import { addNotesKeys } from "./notes-keys.js";
import { NotesPanel } from "./notes-panel.js";
import { NotesSwitcher } from "./notes-switcher.js";
import { createResizeGrips } from "./resize-grips.js";
import { SettingsMenu } from "./settings-menu.js";
import { createTitleBar } from "./title-bar.js";

export function mountPage(root, app, shell) {
  const hint = (text) => app.set({ hint: text });
  const editor = new CalcEditor({
    onEdit: (edit) => app.edit(edit, () => editor.text()),
    onCopy: (value) => app.copy(value),
    onHint: hint,
  });
  const settings = new SettingsMenu({
    onNumberFormat: (numberFormat) => app.set({ numberFormat }),
    onGroupDigits: (groupDigits) => app.set({ groupDigits }),
    onChooseFolder: () => app.chooseNotesFolder(),
    onExport: (form) => app.exportNote(form),
    onCopy: () => app.copyWithResults(),
  });
  const bottom = new BottomBar({
    onToggle: () => app.set({ highPrecision: !app.state.highPrecision }),
    onInstall: () => app.installUpdate(),
    onHint: hint,
    settingsButton: settings.button,
  });
  const notices = new Notices({
    onClose: (key) => app.set({ [key]: null }),
    onAction: (key) => (key === "trashed" ? app.undoTrash() : app.close({ unsaved: true })),
  });
  const panel = new NotesPanel({
    onOpen: (name) => app.switchNote(name).then(() => editor.focus()),
    onNew: () => app.newNote().then(() => editor.focus()),
    onRename: (name, title) => (title === null ? app.store.refresh() : app.renameNote(name, title)),
    onDelete: (name) => app.trashNote(name),
  });
  const switcher = new NotesSwitcher({
    onOpen: (name) => app.switchNote(name).then(() => editor.focus()),
    onClose: () => editor.focus(),
  });
  const toggleNotes = () => {
    panel.toggle();
    if (!panel.shown) editor.focus();
  };
  const body = element("div", "page-body");
  body.append(panel.element, editor.element);
  root.append(
    createTitleBar({ shell, close: () => app.close(), toggleNotes }),
    notices.element,
    body,
    bottom.element,
    settings.element,
    switcher.element,
    createResizeGrips(shell),
  );
  addNotesKeys({
    toggleNotes,
    newNote: () => app.newNote().then(() => editor.focus()),
    findNote: () => switcher.open(app.store.notes ?? []),
    copyWithResults: () => app.copyWithResults(),
  });
  app.subscribe((state) => {
    notices.show(state);
    editor.show(state.text, state.results, state.tokens, state.hints, state.noteOpened);
    bottom.show(state, app.showUpdateButton);
    settings.show(state);
  });
  shell.onHistory((command) => editor.history(command));
  editor.focus();
  return { showNotes: (notes, open) => panel.show(notes, open) };
}
