// Which key presses a page may take as its own shortcuts. A key held with Alt, Ctrl or Meta
// belongs to the window and the system (Alt+Left walks the history), never to the page.
// Shift is different: where it has gone into the character that the key types, the press
// is that character (the digits of a French layout need Shift), but with a key that types
// nothing, or only a space, Shift makes a combination of its own (Shift+Space scrolls back).

export interface KeyPress {
  key: string;
  altKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
}

function typesVisibleCharacter(key: string): boolean {
  return [...key].length === 1 && key.trim() !== '';
}

export function isBareKey(press: KeyPress): boolean {
  if (press.altKey || press.ctrlKey || press.metaKey) return false;
  return !press.shiftKey || typesVisibleCharacter(press.key);
}
