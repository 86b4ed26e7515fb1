/** Distance between consecutive ranks when one side has no neighbour. */
const RANK_STEP = 1000;

/** A rank that sorts between two neighbours; a missing neighbour leaves that side open. */
export function rankBetween(before?: number | null, after?: number | null): number {
  const hasBefore = before !== undefined && before !== null;
  const hasAfter = after !== undefined && after !== null;
  if (hasBefore && hasAfter) return (before + after) / 2;
  if (hasAfter) return after - RANK_STEP;
  if (hasBefore) return before + RANK_STEP;
  return RANK_STEP;
}
