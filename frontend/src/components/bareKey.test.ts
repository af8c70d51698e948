import { describe, expect, test } from 'vitest';
import { isBareKey, type KeyPress } from './bareKey';

const held = { altKey: false, ctrlKey: false, metaKey: false, shiftKey: false };
const press = (key: string, modifiers: Partial<typeof held> = {}): KeyPress => ({ key, ...held, ...modifiers });

describe('a page shortcut is a bare key', () => {
  test.each([
    ['a digit', press('3'), true],
    ['the left arrow', press('ArrowLeft'), true],
    ['Enter', press('Enter'), true],
    ['the space bar', press(' '), true],
    ['Alt with the left arrow', press('ArrowLeft', { altKey: true }), false],
    ['Ctrl with the left arrow', press('ArrowLeft', { ctrlKey: true }), false],
    ['Meta with the left arrow', press('ArrowLeft', { metaKey: true }), false],
    ['Alt with a digit', press('3', { altKey: true }), false],
    ['Ctrl with a digit', press('1', { ctrlKey: true }), false],
    ['Meta with Enter', press('Enter', { metaKey: true }), false],
    ['Ctrl and Shift with a digit', press('1', { ctrlKey: true, shiftKey: true }), false],
    // Shift that has gone into the character typed: a layout whose digits need it.
    ['Shift with a key that types a digit', press('1', { shiftKey: true }), true],
    ['Shift with a key that types a sign', press('!', { shiftKey: true }), true],
    ['Shift with a character outside the basic plane', press('𠀀', { shiftKey: true }), true],
    // Shift that the key value does not show: a combination of its own.
    ['Shift with the left arrow', press('ArrowLeft', { shiftKey: true }), false],
    ['Shift with Enter', press('Enter', { shiftKey: true }), false],
    ['Shift with the space bar', press(' ', { shiftKey: true }), false],
    ['Shift with a wide space', press('\u3000', { shiftKey: true }), false],
  ] as const)('%s: %s', (_name, pressed, bare) => {
    expect(isBareKey(pressed)).toBe(bare);
  });
});
