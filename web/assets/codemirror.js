// SPDX-License-Identifier: MIT
// The editing component's parts the page uses. The build bundles this file, with the packages it names, into
// one module of the same name; unbundled (the page's tests) the packages come from node_modules.

export { Annotation, EditorSelection, EditorState, RangeSetBuilder, StateEffect, StateField, Transaction } from "@codemirror/state";
export { Decoration, EditorView, GutterMarker, ViewPlugin, WidgetType, drawSelection, gutter, keymap } from "@codemirror/view";
export { defaultKeymap, history, historyKeymap, isolateHistory, redo, simplifySelection, undo } from "@codemirror/commands";
export { openSearchPanel, search, searchKeymap } from "@codemirror/search";
