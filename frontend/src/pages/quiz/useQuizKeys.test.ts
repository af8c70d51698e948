// The self-test's keys as the window delivers them: which presses answer or move on.
import { cleanup, fireEvent, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { useQuizKeys } from './useQuizKeys';

afterEach(cleanup);

type Press = { key: string; code: string; altKey?: boolean; ctrlKey?: boolean; metaKey?: boolean; shiftKey?: boolean };

describe('keys of the self-test', () => {
  test.each<[string, Press, { digit?: number; enter?: boolean }]>([
    ['1 answers A', { key: '1', code: 'Digit1' }, { digit: 0 }],
    ['the keypad 4 answers D', { key: '4', code: 'Numpad4' }, { digit: 3 }],
    ['a digit typed with Shift answers', { key: '2', code: 'Digit2', shiftKey: true }, { digit: 1 }],
    ['Enter moves on', { key: 'Enter', code: 'Enter' }, { enter: true }],
    ['5 does nothing', { key: '5', code: 'Digit5' }, {}],
    ['Alt+3 answers nothing', { key: '3', code: 'Digit3', altKey: true }, {}],
    ['Ctrl+1 answers nothing', { key: '1', code: 'Digit1', ctrlKey: true }, {}],
    ['Meta with the keypad 2 answers nothing', { key: '2', code: 'Numpad2', metaKey: true }, {}],
    ['Ctrl+Enter does not move on', { key: 'Enter', code: 'Enter', ctrlKey: true }, {}],
    ['Alt+Enter does not move on', { key: 'Enter', code: 'Enter', altKey: true }, {}],
    ['Shift+Enter does not move on', { key: 'Enter', code: 'Enter', shiftKey: true }, {}],
  ])('%s', (_name, press, expected) => {
    const onDigit = vi.fn();
    const onEnter = vi.fn(() => true);
    renderHook(() => useQuizKeys(onDigit, onEnter));
    const event = fireEvent.keyDown(window, press);
    expect(onDigit.mock.calls).toEqual(expected.digit === undefined ? [] : [[expected.digit]]);
    expect(onEnter).toHaveBeenCalledTimes(expected.enter ? 1 : 0);
    // Only a key that the page took has its default held back.
    expect(event).toBe(!expected.enter);
  });
});
