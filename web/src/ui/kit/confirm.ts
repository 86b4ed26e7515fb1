// The promise-returning confirmation: `confirm` asks, the one ConfirmHost in the app frame shows
// the question and reports the answer here.

export interface ConfirmRequest {
  title: string;
  message?: string;
  confirmLabel?: string;
  danger?: boolean;
}

export interface PendingConfirm extends ConfirmRequest {
  readonly id: number;
}

let pending: (PendingConfirm & { resolve: (answer: boolean) => void }) | null = null;
let lastId = 0;
const listeners = new Set<() => void>();

function notify(): void {
  for (const listener of listeners) listener();
}

/** Asks a yes-or-no question. Only one is shown at a time: a new question withdraws the one
    still open, whose caller is answered false, as if it had been cancelled. */
export function confirm(request: ConfirmRequest): Promise<boolean> {
  return new Promise<boolean>((resolve) => {
    const previous = pending;
    lastId += 1;
    pending = { ...request, id: lastId, resolve };
    previous?.resolve(false);
    notify();
  });
}

/** Answers the question with this id; an answer to a question already withdrawn is ignored. */
export function answerConfirm(id: number, answer: boolean): void {
  if (!pending || pending.id !== id) return;
  const { resolve } = pending;
  pending = null;
  resolve(answer);
  notify();
}

export function currentConfirm(): PendingConfirm | null {
  return pending;
}

export function subscribeConfirm(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
