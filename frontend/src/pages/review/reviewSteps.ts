// The card run's rules: the state between cards and what each key asks for. No I/O here;
// the page waits for the store between a request and its step.
import { isBareKey, type KeyPress } from '../../components/bareKey';

export interface GradeMark {
  senseId: number;
  /** position of the graded card */
  index: number;
}

export interface RunState {
  position: number;
  sensesShown: boolean;
  graded: boolean;
  /** grades made on this page and not taken back, oldest first */
  grades: GradeMark[];
}

export const startState: RunState = { position: 0, sensesShown: false, graded: false, grades: [] };

export type CardGrade = 'forgot' | 'vague' | 'known';
export type RunCommand = 'flip' | CardGrade | 'next' | 'undo';

export function flipped(state: RunState): RunState {
  return { ...state, sensesShown: !state.sensesShown };
}

export function afterGrade(state: RunState, senseId: number): RunState {
  return {
    ...state,
    graded: true,
    sensesShown: true,
    grades: [...state.grades, { senseId, index: state.position }],
  };
}

export function movedOn(state: RunState): RunState {
  return { ...state, position: state.position + 1, graded: false, sensesShown: false };
}

/** The grade that a take-back undoes, or null when there is none. */
export function lastGrade(state: RunState): GradeMark | null {
  return state.grades.at(-1) ?? null;
}

export function afterUndo(state: RunState): RunState {
  const last = lastGrade(state);
  if (!last) return state;
  return { position: last.index, graded: false, sensesShown: false, grades: state.grades.slice(0, -1) };
}

const gradeKeys: Record<string, CardGrade> = { '1': 'forgot', '2': 'vague', '3': 'known' };

/**
 * What a key press asks for, given where the run stands. Space is read by its physical
 * code, the rest by the key value (so the keypad's digits count as digits); a key held
 * with a modifier asks for nothing.
 */
export function keyCommand(key: KeyPress & { code: string }, state: RunState, queueLength: number): RunCommand | null {
  if (queueLength === 0 || !isBareKey(key)) return null;
  if (key.key === 'ArrowLeft') return 'undo';
  if (state.position >= queueLength) return null;
  const space = key.code === 'Space';
  if (state.graded) return space || key.key === 'Enter' ? 'next' : null;
  if (space) return 'flip';
  return gradeKeys[key.key] ?? null;
}
