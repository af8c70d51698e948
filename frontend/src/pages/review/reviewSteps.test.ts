import { describe, expect, test } from 'vitest';
import { afterGrade, afterUndo, keyCommand, movedOn, startState, type RunState } from './reviewSteps';

const unheld = { altKey: false, ctrlKey: false, metaKey: false, shiftKey: false };
type Held = Partial<typeof unheld>;
const key = (code: string, value: string, held: Held = {}) => ({ code, key: value, ...unheld, ...held });
const space = key('Space', ' ');
const enter = key('Enter', 'Enter');
const left = key('ArrowLeft', 'ArrowLeft');

const ungraded: RunState = startState;
const graded: RunState = afterGrade(startState, 11);
const atEnd: RunState = movedOn(graded);

describe('keys of the card run', () => {
  test.each([
    ['space flips an ungraded card', space, ungraded, 'flip'],
    ['1 grades forgot', key('Digit1', '1'), ungraded, 'forgot'],
    ['2 grades vague', key('Digit2', '2'), ungraded, 'vague'],
    ['the keypad 3 grades known', key('Numpad3', '3'), ungraded, 'known'],
    ['enter does nothing before grading', enter, ungraded, null],
    ['left takes back', left, ungraded, 'undo'],
    ['space moves on after grading', space, graded, 'next'],
    ['enter moves on after grading', enter, graded, 'next'],
    ['digits do nothing after grading', key('Digit3', '3'), graded, null],
    ['left takes back after grading', left, graded, 'undo'],
    ['a space typed on another layout is still the space key', key('Space', '\u3000'), ungraded, 'flip'],
    ['a key value " " without the space key is not space', key('KeyX', ' '), ungraded, null],
    ['other keys do nothing', key('KeyA', 'a'), ungraded, null],
    ['only left works on the end view', left, atEnd, 'undo'],
    ['space does nothing on the end view', space, atEnd, null],
    ['a digit typed with Shift grades', key('Digit1', '1', { shiftKey: true }), ungraded, 'forgot'],
    ['Shift with the digit key of a sign grades nothing', key('Digit1', '!', { shiftKey: true }), ungraded, null],
    ['Alt+3 grades nothing', key('Digit3', '3', { altKey: true }), ungraded, null],
    ['Ctrl with the keypad 1 grades nothing', key('Numpad1', '1', { ctrlKey: true }), ungraded, null],
    ['Alt+Left takes nothing back', key('ArrowLeft', 'ArrowLeft', { altKey: true }), graded, null],
    ['Ctrl+Left takes nothing back', key('ArrowLeft', 'ArrowLeft', { ctrlKey: true }), graded, null],
    ['Meta+Left takes nothing back on the end view', key('ArrowLeft', 'ArrowLeft', { metaKey: true }), atEnd, null],
    ['Shift+Left takes nothing back', key('ArrowLeft', 'ArrowLeft', { shiftKey: true }), graded, null],
    ['Alt with space flips nothing', key('Space', ' ', { altKey: true }), ungraded, null],
    ['Shift with space flips nothing', key('Space', ' ', { shiftKey: true }), ungraded, null],
    ['Ctrl+Enter does not move on', key('Enter', 'Enter', { ctrlKey: true }), graded, null],
    ['Shift with space does not move on', key('Space', ' ', { shiftKey: true }), graded, null],
  ] as const)('%s', (_name, pressed, state, expected) => {
    expect(keyCommand(pressed, state, 1)).toBe(expected);
  });

  test('no key works on an empty queue', () => {
    for (const pressed of [space, enter, left, key('Digit1', '1')]) expect(keyCommand(pressed, startState, 0)).toBeNull();
  });
});

describe('steps of the card run', () => {
  test('take-backs walk back through the grades, newest first', () => {
    let state = afterGrade(startState, 11);
    state = movedOn(state);
    state = afterGrade(state, 12);
    state = movedOn(state);
    expect(state).toMatchObject({ position: 2, grades: [{ senseId: 11, index: 0 }, { senseId: 12, index: 1 }] });

    state = afterUndo(state);
    expect(state).toEqual({ position: 1, graded: false, sensesShown: false, grades: [{ senseId: 11, index: 0 }] });
    state = afterUndo(state);
    expect(state).toEqual({ ...startState, grades: [] });
    expect(afterUndo(state)).toBe(state);
  });

  test('a grade shows the senses and a move hides them again', () => {
    expect(graded).toMatchObject({ graded: true, sensesShown: true });
    expect(atEnd).toMatchObject({ position: 1, graded: false, sensesShown: false });
  });
});
