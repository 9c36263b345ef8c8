// SPDX-License-Identifier: MIT
// The window shell's operations, as the page uses them. Positions and sizes read from the window are in
// physical pixels; those written to it are logical.

export function createShell(invoke, listen, invokeNow = null) {
  return {
    invoke,
    invokeNow,
    scaleFactor: () => invoke("window_scale_factor"),
    outerPosition: () => invoke("window_position"),
    outerSize: () => invoke("window_size"),
    currentMonitor: () => invoke("current_monitor"),
    setPosition: ({ x, y }) => invoke("window_set_position", { x, y }),
    setSize: ({ width, height }) => invoke("window_set_size", { width, height }),
    startDrag: () => invoke("window_start_drag"),
    startResize: (edge) => invoke("window_start_resize", { edge }),
    minimize: () => invoke("window_minimize"),
    toggleMaximize: () => invoke("window_toggle_maximize"),
    close: () => invoke("window_close"),
    onMoved: (handler) => listen("moved", handler),
    onResized: (handler) => listen("resized", handler),
    onRates: (handler) => listen("rates", handler),
    onNotes: (handler) => listen("notes", handler),
    ratesStatus: () => invoke("rates_status"),
    onMaximized: (handler) => listen("maximized", handler),
    // The context menu's Undo and Redo: "undo" or "redo".
    onHistory: (handler) => listen("history", handler),
    version: () => invoke("app_version"),
    relaunch: () => invoke("relaunch"),
    checkUpdate: async () => (await invoke("update_check")).available === true,
    installUpdate: () => invoke("update_install"),
    writeClipboard: (text) => invoke("clipboard_write_text", { text }),
  };
}
