// The command bridge to the desktop host. The host's web view installs a message handler whose
// postMessage answers with the command's JSON result, or rejects with the host's error text.

/** Arguments of each host command, with the keys exactly as the host reads them. */
export interface HostCommandArgs {
  load_data: { slot: string | null };
  save_data: { json: string; slot: string | null };
  backup_data: { json: string; stamp: string };
  data_location: Record<string, never>;
  reveal_data_dir: Record<string, never>;
  export_file: { fileName: string; content: string; reveal: boolean };
}

export type HostCommand = keyof HostCommandArgs;

export interface HostMessage<C extends HostCommand = HostCommand> {
  command: C;
  args: HostCommandArgs[C];
}

export interface HostBridge {
  postMessage(message: HostMessage): unknown;
}

interface WebkitGlobal {
  webkit?: { messageHandlers?: { vorlin?: { postMessage?: unknown } } };
}

/** The bridge, or null outside the desktop host. Never cached: the handler may appear later. */
export function hostBridge(): HostBridge | null {
  const handler = (globalThis as WebkitGlobal).webkit?.messageHandlers?.vorlin;
  return handler && typeof handler.postMessage === 'function' ? (handler as HostBridge) : null;
}

export function isDesktopHost(): boolean {
  return hostBridge() !== null;
}

/** An empty slot text means the local document, as a null slot does. */
export function slotOrNull(slot: string | null | undefined): string | null {
  return slot ? slot : null;
}

/** The host's failure as an Error whose message is the host's text, unchanged. */
function hostError(reason: unknown): Error {
  if (reason instanceof Error) return reason;
  if (typeof reason === 'string') return new Error(reason);
  if (typeof reason === 'object' && reason !== null && 'message' in reason) {
    const { message } = reason;
    if (typeof message === 'string') return new Error(message);
  }
  return new Error(String(reason));
}

/** Runs one host command and gives its JSON result as it came. */
export async function invokeHost<C extends HostCommand>(command: C, args: HostCommandArgs[C]): Promise<unknown> {
  const bridge = hostBridge();
  if (!bridge) throw new Error('Host desktop non disponibile');
  const sent = 'slot' in args ? { ...args, slot: slotOrNull(args.slot) } : args;
  try {
    // A method call, so that the handler keeps its own `this`.
    return await bridge.postMessage({ command, args: sent });
  } catch (reason) {
    throw hostError(reason);
  }
}
