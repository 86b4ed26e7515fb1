import type { Workstream } from '../../../core/model/types';
import type { DropDownOption } from './DropDown';

/** The empty value of the workstream drop-downs. */
export const NO_WORKSTREAM = '';

/** "Senza workstream", then every workstream in document order. */
export function workstreamOptions(workstreams: readonly Workstream[]): DropDownOption<string>[] {
  return [
    { value: NO_WORKSTREAM, label: 'Senza workstream' },
    ...workstreams.map((workstream) => ({
      value: workstream.id,
      label: `${workstream.icon} ${workstream.name || 'Senza nome'}`.trim(),
    })),
  ];
}
