// The celebration effect lives in a module of its own, fetched the first time work is finished,
// so that start-up never pays for it.

export type CelebrationKind = 'todo' | 'card' | 'sprint';

export interface CelebrationOrigin {
  x: number;
  y: number;
}

/** Plays the celebration once the effect module is loaded; a failure to load or play is ignored. */
export function requestCelebration(kind: CelebrationKind, origin?: CelebrationOrigin): void {
  import('../../ui/kit/celebrate')
    .then((effect) => effect.celebrate(kind, origin))
    .catch(() => {});
}
