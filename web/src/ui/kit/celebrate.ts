// The celebration effect, loaded on first use. The particle layer is drawn by the interface kit;
// until it lands this module only honours the call.
import type { CelebrationKind, CelebrationOrigin } from '../../core/operations/celebration';

export function celebrate(kind: CelebrationKind = 'todo', origin?: CelebrationOrigin): void {
  void kind;
  void origin;
}
