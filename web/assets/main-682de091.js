// SPDX-License-Identifier: MIT
// The editor page's entry: the window shell, the app state and its DOM, started once the page has loaded.

import { App } from "./app.js";
import { invoke, listen } from "./bridge.js";
import { mountPage } from "./page.js";
import { createShell } from "./shell.js";

const shell = createShell(invoke, listen);
const app = new App(shell);
mountPage(document.getElementById("root"), app, shell);
app.start();
