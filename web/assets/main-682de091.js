// SPDX-License-Identifier: MIT
// The editor page's entry: the window shell, the app state and its DOM, started once the page has loaded.

import { App } from "./app.js";
import { invoke, invokeNow, listen } from "./bridge.js";
import { NoteStore } from "./note-store.js";
import { mountPage } from "./page.js";
import { createShell } from "./shell.js";

const shell = createShell(invoke, listen, invokeNow);
const notes = new NoteStore(invoke, {
  onNotice: (notice) => app.set({ notice }),
  onList: (list, open) => page.showNotes(list, open),
});
const app = new App(shell, console, notes);
const page = mountPage(document.getElementById("root"), app, shell);
shell.onNotes((change) => app.noteChanged(change));
app.start();
