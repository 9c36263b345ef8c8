// Where one version of a document's lines differs from the next: everything before `start` and the last
// `kept` lines are the same in both; in between, `removed` old lines gave way to `added` new ones.

export function lineChanges(before, after) {
  const shortest = Math.min(before.length, after.length);
  let start = 0;
  while (start < shortest && before[start] === after[start]) start++;
  let kept = 0;
  while (kept < shortest - start && before[before.length - 1 - kept] === after[after.length - 1 - kept]) kept++;
  return { start, removed: before.length - start - kept, added: after.length - start - kept, kept };
}
