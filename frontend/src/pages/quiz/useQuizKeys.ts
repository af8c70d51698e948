// One window key-down listener while the quiz is shown: 1–4 answer, Enter moves on, each
// only as a bare key.
import { useEffect, useRef } from 'react';
import { isBareKey } from '../../components/bareKey';
import { controlOwnsKey, keyPassesControl, typedInto } from '../../components/keyTargets';

/** `onEnter` tells whether it moved on; only then is Enter's own action held back. */
export function useQuizKeys(onDigit: (index: number) => void, onEnter: () => boolean) {
  const handlers = useRef({ onDigit, onEnter });
  handlers.current = { onDigit, onEnter };
  useEffect(() => {
    const listener = (event: KeyboardEvent) => {
      if (typedInto(event.target) || controlOwnsKey(event)) return;
      const bare = isBareKey(event);
      if (bare && event.key >= '1' && event.key <= '4' && event.key.length === 1) {
        handlers.current.onDigit(Number(event.key) - 1);
      } else if (bare && event.key === 'Enter' && handlers.current.onEnter()) {
        event.preventDefault();
      } else if (keyPassesControl(event)) {
        // the page put the focus there: the control takes no Enter or Space as a click
        event.preventDefault();
      }
    };
    window.addEventListener('keydown', listener);
    return () => window.removeEventListener('keydown', listener);
  }, []);
}
